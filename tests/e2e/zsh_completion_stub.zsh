# Runs the zsh completion for the line in $LINE (the cursor at its end)
# outside the completion system: compadd prints each word it is given that
# starts with the word under the cursor (with what -S adds and compset -P took
# off), _files names what it was asked for.
compadd() {
  local suffix="" w
  while (( $# )); do
    case $1 in
      -S) suffix=$2; shift 2 ;;
      --) shift; break ;;
      -*) shift ;;
      *) break ;;
    esac
  done
  for w in "$@"; do [[ $w == ${PREFIX}* ]] && print -r -- "$IPREFIX$w$suffix"; done
  return 0
}
compset() {
  [[ $1 == -P && $2 == '*,' && $PREFIX == *,* ]] || return 1
  IPREFIX+=${PREFIX%,*},
  PREFIX=${PREFIX##*,}
}
_files() { print -r -- "(files $*)"; }
words=(${(z)LINE})
[[ $LINE == *' ' ]] && words+=("")
CURRENT=${#words}
PREFIX=${words[CURRENT]}
IPREFIX=""
_tessavar() { source $SCRIPT }
_tessavar
