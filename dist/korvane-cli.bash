# bash completion for korvane-cli
#
# Plain bash is enough (no bash-completion package, extglob on or off).
# File names with blanks, quotes or Cyrillic letters come back as one word
# each: bash quotes them as it inserts them (-o filenames).

# The word as the shell will read it: the quote it opens dropped, a
# backslash's escape undone.
_korvane_cli_dequote() {
  local w=$1 out= i c
  case $w in
    \'*) printf '%s' "${w#\'}"; return ;;
    \"*) w=${w#\"} ;;
  esac
  for ((i = 0; i < ${#w}; i++)); do
    c=${w:i:1}
    if [[ $c == \\ ]]; then
      ((i++))
      c=${w:i:1}
    fi
    out+=$c
  done
  printf '%s' "$out"
}

# Adds the files and folders that begin with $1; with more arguments, only
# the files whose name ends in one of them (case aside), and all folders.
# Found by a glob whose typed part is quoted, so that a name holding a line
# break stays one word and the typed text is matched as it is.
_korvane_cli_files() {
  local word=$1 f e lower
  shift
  local -a found=()
  # The glob's quotes keep the tilde: ~/ is the home folder, as compgen has it.
  [[ $word == "~/"* ]] && word=$HOME/${word#"~/"}
  for f in "$word"*; do
    [[ -e $f || -L $f ]] && found+=("$f")
  done
  for f in "${found[@]}"; do
    if [[ -d $f || $# -eq 0 ]]; then
      COMPREPLY+=("$f")
      continue
    fi
    lower=${f,,}
    for e in "$@"; do
      if [[ $lower == *."$e" ]]; then
        COMPREPLY+=("$f")
        break
      fi
    done
  done
}

# Adds the words of $2 (blank-separated) that begin with $1.
_korvane_cli_words() {
  local -a found
  mapfile -t found < <(compgen -W "$2" -- "$1")
  COMPREPLY+=("${found[@]}")
}

# The value of option $1 that begins with $2; 1 when $1 takes none.
_korvane_cli_value() {
  local opt=$1 cur=$2 pre
  case $opt in
    --repl | -o) _korvane_cli_files "$cur" ;;
    --plot) _korvane_cli_files "$cur" svg ;;
    --by) _korvane_cli_words "$cur" "rows columns number" ;;
    --from) _korvane_cli_words "$cur" "top-left top-right bottom-left bottom-right" ;;
    --places | --allow)
      local kinds="designators pins nets styles names attributes texts other all"
      [[ $opt == --allow ]] && kinds="duplicates merges badchar script foreign"
      pre=
      [[ $cur == *,* ]] && pre=${cur%,*},
      local -a found
      mapfile -t found < <(compgen -P "$pre" -W "$kinds" -- "${cur##*,}")
      COMPREPLY+=("${found[@]}")
      ;;
    --suffix | --grid | --start | --bottom-start | --only | --skip) ;;
    *) return 1 ;;
  esac
  return 0
}

_korvane_cli() {
  local cur prev cmd opts
  COMPREPLY=()
  cur=${COMP_WORDS[COMP_CWORD]}
  prev=${COMP_WORDS[COMP_CWORD - 1]}
  if [[ $COMP_CWORD -eq 1 ]]; then
    _korvane_cli_words "$cur" "list check rename renumber compare sync --help --version"
    return
  fi
  cmd=${COMP_WORDS[1]}
  # --opt=VALUE: bash splits it at "=" where COMP_WORDBREAKS holds it
  # ("--repl" "=" "VALUE"), and keeps it one word where it doesn't.
  if [[ $cur == = ]]; then
    _korvane_cli_value "$prev" "" && return
  elif [[ $prev == = && $COMP_CWORD -ge 3 ]]; then
    _korvane_cli_value "${COMP_WORDS[COMP_CWORD - 2]}" \
      "$(_korvane_cli_dequote "$cur")" && return
  elif [[ $cur == --*=* ]]; then
    local opt=${cur%%=*}
    if _korvane_cli_value "$opt" "$(_korvane_cli_dequote "${cur#*=}")"; then
      local i
      for i in "${!COMPREPLY[@]}"; do COMPREPLY[i]=$opt=${COMPREPLY[i]}; done
      return
    fi
  fi
  _korvane_cli_value "$prev" "$(_korvane_cli_dequote "$cur")" && return
  case $cmd in
    list) opts="--repl --help" ;;
    check) opts="--repl -o --suffix --keep-path --places --designators-only --with-lettering --allow --allow-duplicates --yes --tsv --help" ;;
    rename) opts="--repl -o --suffix --keep-path --places --designators-only --with-lettering --allow --allow-duplicates --yes --help" ;;
    renumber) opts="-o --yes --grid --start --by --from --bottom-start --mirror-bottom --only --skip --plot --help" ;;
    compare) opts="--repl --tsv --help" ;;
    sync) opts="-o --to-schematic --yes --help" ;;
  esac
  # After --, every word is a file, "-x.pcb" too.
  local i ended=
  for ((i = 2; i < COMP_CWORD; i++)); do
    [[ ${COMP_WORDS[i]} == -- ]] && ended=1
  done
  if [[ $cur == -* && -z $ended ]]; then
    _korvane_cli_words "$cur" "$opts"
  else
    _korvane_cli_files "$(_korvane_cli_dequote "$cur")" pcb sch
  fi
}
complete -o filenames -F _korvane_cli korvane-cli
