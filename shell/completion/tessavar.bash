# Bash completion for tessavar: the command words and options, criterion
# names (completed with the ':' that follows them), sort keys, formats, and
# device names from the database the command line names (or finds).
#
# The words are split at blanks from the line itself: bash's own split also
# breaks at ':', which criteria and sort keys hold.

_tessavar() {
  local line="${COMP_LINE:0:COMP_POINT}" cur="" prev="" command="" i
  local -a parts db
  read -ra parts <<<"$line"
  if [[ "$line" =~ [[:space:]]$ ]]; then parts+=(""); fi
  cur="${parts[${#parts[@]} - 1]}"
  ((${#parts[@]} > 1)) && prev="${parts[${#parts[@]} - 2]}"
  for ((i = 1; i < ${#parts[@]} - 1; i++)); do
    case "${parts[i]}" in
      --db) db=(--db "${parts[i + 1]}") ;;
      --db=*) db=("${parts[i]}") ;;
      find | show | compare) [ -z "$command" ] && command="${parts[i]}" ;;
    esac
  done
  local names="" prefix="" last="$cur"
  COMPREPLY=()
  case "$prev" in
    --db) mapfile -t COMPREPLY < <(compgen -d -- "$cur") ;;
    --format) mapfile -t COMPREPLY < <(compgen -W "table csv json" -- "$cur") ;;
    --limit | --near) ;;
    --columns | --sort)
      names=$(tessavar find --names 2>/dev/null)
      if [[ "$cur" == *,* ]]; then prefix="${cur%,*},"; last="${cur##*,}"; fi
      [ "$prev" = --sort ] && names="$names $(printf '%s:desc ' $names)"
      mapfile -t COMPREPLY < <(compgen -P "$prefix" -W "$names" -- "$last")
      compopt -o nospace 2>/dev/null ;;
    *)
      if [ -z "$command" ]; then
        mapfile -t COMPREPLY < <(compgen -W "find show compare --db --mono --color --help \
          --version" -- "$cur")
      elif [[ "$cur" == -* ]]; then
        local options="--help --db --mono --color"
        case "$command" in
          find) options="$options --format --columns --sort --limit --near --choice --selection \
            --names" ;;
          compare) options="$options --format" ;;
        esac
        mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
      elif [ "$command" = find ]; then
        if [[ "$cur" != *[:=]* ]]; then
          mapfile -t COMPREPLY < <(compgen -S : -W "$(tessavar find --names 2>/dev/null)" -- "$cur")
          compopt -o nospace 2>/dev/null
        fi
      else
        mapfile -t COMPREPLY < <(compgen -W "$(tessavar find "${db[@]}" --columns name \
          --format csv 2>/dev/null | tail -n +2 | tr -d '\r')" -- "$cur")
      fi ;;
  esac
  # Bash replaces only what follows the last ':' of the word.
  if [[ "$cur" == *:* ]]; then
    local colon="${cur%"${cur##*:}"}"
    COMPREPLY=("${COMPREPLY[@]#"$colon"}")
  fi
}

complete -F _tessavar tessavar
