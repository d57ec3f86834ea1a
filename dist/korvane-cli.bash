# bash completion for korvane-cli
_korvane_cli() {
  local cur prev cmd
  cur=${COMP_WORDS[COMP_CWORD]}
  prev=${COMP_WORDS[COMP_CWORD-1]}
  if [ "$COMP_CWORD" -eq 1 ]; then
    COMPREPLY=($(compgen -W "list check rename renumber --help --version" -- "$cur"))
    return
  fi
  cmd=${COMP_WORDS[1]}
  case $prev in
    --repl|-o) COMPREPLY=($(compgen -f -- "$cur")); return ;;
    --plot) COMPREPLY=($(compgen -f -X '!*.svg' -- "$cur")); return ;;
    --by) COMPREPLY=($(compgen -W "rows columns number" -- "$cur")); return ;;
    --from) COMPREPLY=($(compgen -W "top-left top-right bottom-left bottom-right" -- "$cur")); return ;;
    --places)
      local pre=""
      [[ $cur == *,* ]] && pre="${cur%,*},"
      COMPREPLY=($(compgen -P "$pre" -W "designators pins nets styles names attributes texts other all" -- "${cur##*,}"))
      return ;;
    --suffix|--grid|--start|--bottom-start|--only|--skip) return ;;
  esac
  local opts
  case $cmd in
    list) opts="--repl --help" ;;
    check) opts="--repl --places --designators-only --with-lettering --allow --allow-duplicates --tsv --help" ;;
    rename) opts="--repl -o --suffix --keep-path --places --designators-only --with-lettering --allow --allow-duplicates --yes --help" ;;
    renumber) opts="-o --yes --grid --start --by --from --bottom-start --mirror-bottom --only --skip --plot --help" ;;
  esac
  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "$opts" -- "$cur"))
  else
    COMPREPLY=($(compgen -f -X '!*.@(pcb|PCB|sch|SCH)' -- "$cur") $(compgen -d -- "$cur"))
  fi
}
complete -o filenames -F _korvane_cli korvane-cli
