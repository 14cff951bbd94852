# Bash completion for tessavar: the command words and each command's options,
# criterion names (completed with the ':' that follows them), sort keys,
# formats, the figures of plot and alternatives, and device names from the
# database the command line names (or finds).
#
# The words are split at blanks from the line itself: bash's own split also
# breaks at ':', which criteria and sort keys hold.

# The device names of the database that the words in db name.
_tessavar_devices() {
  tessavar find "${db[@]}" --columns name --format csv 2>/dev/null | tail -n +2 | tr -d '\r'
}

# The figures a command takes, as its --help lists them: plot's table of
# figures (a name, its scale and its better side a line), alternatives' block
# after "Figures compared:".
_tessavar_figures() {
  if [ "$1" = plot ]; then
    tessavar plot --help 2>/dev/null | sed -n '/^Figures/,/^$/p' | tail -n +2 | awk 'NF == 3 { print $1 }'
  else
    tessavar alternatives --help 2>/dev/null | sed -n '/^Figures compared:/,/^$/p' | tail -n +2
  fi
}

# COMPREPLY from the words in $1 for the last item of a comma-separated cur.
_tessavar_list() {
  local prefix="" last="$cur"
  if [[ "$cur" == *,* ]]; then prefix="${cur%,*},"; last="${cur##*,}"; fi
  mapfile -t COMPREPLY < <(compgen -P "$prefix" -W "$1" -- "$last")
  compopt -o nospace 2>/dev/null
}

_tessavar() {
  local line="${COMP_LINE:0:COMP_POINT}" cur="" prev="" command="" label="" i
  local -a parts db
  local positional=0  # the command's words before cur that are no option or value
  read -ra parts <<<"$line"
  if [[ "$line" =~ [[:space:]]$ ]]; then parts+=(""); fi
  cur="${parts[${#parts[@]} - 1]}"
  ((${#parts[@]} > 1)) && prev="${parts[${#parts[@]} - 2]}"
  for ((i = 1; i < ${#parts[@]} - 1; i++)); do
    case "${parts[i]}" in
      --db) db=(--db "${parts[i + 1]}") ;;
      --db=*) db=("${parts[i]}") ;;
    esac
    if [ -z "$command" ]; then
      case "${parts[i]}" in
        find | show | compare | plot | design | alternatives) command="${parts[i]}" ;;
      esac
      continue
    fi
    case "${parts[i]}" in
      --label) label=1 ;;
      -o | --db | --format | --limit | --near | --columns | --sort | --choice | --selection | \
        --output | --xscale | --yscale | --only | --explain | --gain | --config | --noise-gain | \
        --bandwidth | --swing | --supply | --source | --accuracy-out | --accuracy-in | --noise | \
        --temperature | --channels | --margin | --headroom)
        label=""
        ((i++)) ;;
      -*) label="" ;;
      *) [ -z "$label" ] && ((positional++)) ;;
    esac
  done
  COMPREPLY=()
  case "$prev" in
    --db) mapfile -t COMPREPLY < <(compgen -d -- "$cur") ;;
    -o | --output) mapfile -t COMPREPLY < <(compgen -f -- "$cur") ;;
    --format)
      if [ "$command" = plot ]; then
        mapfile -t COMPREPLY < <(compgen -W "svg png" -- "$cur")
      else
        mapfile -t COMPREPLY < <(compgen -W "table csv json" -- "$cur")
      fi ;;
    --xscale | --yscale) mapfile -t COMPREPLY < <(compgen -W "log linear" -- "$cur") ;;
    --config) mapfile -t COMPREPLY < <(compgen -W "noninverting inverting" -- "$cur") ;;
    --channels) mapfile -t COMPREPLY < <(compgen -W "1 2 4" -- "$cur") ;;
    --explain) mapfile -t COMPREPLY < <(compgen -W "$(_tessavar_devices)" -- "$cur") ;;
    --columns) _tessavar_list "$(tessavar find --names 2>/dev/null)" ;;
    --sort)
      local names
      names=$(tessavar find --names 2>/dev/null)
      _tessavar_list "$names $(printf '%s:desc ' $names)" ;;
    --only) _tessavar_list "$(_tessavar_figures alternatives)" ;;
    --limit | --near | --choice | --selection | --gain | --noise-gain | --bandwidth | --swing | \
      --supply | --source | --accuracy-out | --accuracy-in | --noise | --temperature | --margin | \
      --headroom) ;;
    *)
      if [ -z "$command" ]; then
        mapfile -t COMPREPLY < <(compgen -W "find show compare plot design alternatives --db \
          --mono --color --classic --help --version" -- "$cur")
      elif [[ "$cur" == -* || "$command" = design ]]; then
        local options="--help --db --mono --color"
        case "$command" in
          find) options="$options --format --columns --sort --limit --near --choice --selection \
            --names" ;;
          show | compare) options="$options --format" ;;
          plot) options="$options -o --output --format --terminal --xscale --yscale --label" ;;
          design) options="$options --gain --config --noise-gain --bandwidth --swing --supply \
            --source --accuracy-out --accuracy-in --noise --temperature --channels --margin \
            --headroom --explain --near --format --columns --limit" ;;
          alternatives) options="$options --only --any-package --near --format --columns --limit" ;;
        esac
        mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
      elif [ "$command" = plot ] && [ -z "$label" ] && ((positional < 2)); then
        mapfile -t COMPREPLY < <(compgen -W "$(_tessavar_figures plot)" -- "$cur")
      elif [[ "$command" = find || ("$command" = plot && -z "$label") ]]; then
        if [[ "$cur" != *[:=]* ]]; then
          mapfile -t COMPREPLY < <(compgen -S : -W "$(tessavar find --names 2>/dev/null)" -- "$cur")
          compopt -o nospace 2>/dev/null
        fi
      else
        mapfile -t COMPREPLY < <(compgen -W "$(_tessavar_devices)" -- "$cur")
      fi ;;
  esac
  # Bash replaces only what follows the last ':' of the word.
  if [[ "$cur" == *:* ]]; then
    local colon="${cur%"${cur##*:}"}"
    COMPREPLY=("${COMPREPLY[@]#"$colon"}")
  fi
}

complete -F _tessavar tessavar
