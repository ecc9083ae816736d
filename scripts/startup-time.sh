#!/usr/bin/env bash
# Start-up time of the client under Xvfb, as a user meets it:
#   notice  process start to the notice window ("AVVISO") on the screen;
#   main    the notice accepted (Enter) to the main window usable: the wait
#           window gone and the main window answering.
# Usage: scripts/startup-time.sh [archive.db] [runs]
# The archive defaults to the demo archive of the build; the client runs in
# a scratch folder holding the programs' installation and that archive.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bin="$top/build/bin"
archive=${1:-$bin/rodavu.db}
runs=${2:-7}
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/install.sh installs it)" >&2; exit 1; }
done
[ -f "$archive" ] || { echo "archive not found: $archive" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$bin/vekclient" "$bin/vekinstall.conf" "$work/"
ln -s "$(readlink -f "$archive")" "$work/rodavu.db"
printf '[Server]\r\nNomeServer=localhost\\RODAVU\r\n' >"$work/vekclient.ini"

# One run inside the X server: prints "notice_ms main_ms".
cat >"$work/run-once.sh" <<'RUN'
#!/usr/bin/env bash
set -u
cd "$1"
now() { date +%s%N; }
visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
start=$(now)
./vekclient >/dev/null 2>&1 &
pid=$!
notice=""
for _ in $(seq 1 3000); do
  notice=$(visible '^AVVISO$')
  [ -n "$notice" ] && break
  sleep 0.005
done
shown=$(now)
[ -n "$notice" ] || { echo "no notice window" >&2; kill "$pid"; exit 1; }
xdotool windowfocus --sync "$notice" >/dev/null 2>&1 || true
xdotool key Return
accepted=$(now)
# Usable: the notice and the wait window gone, the main window mapped.
for _ in $(seq 1 3000); do
  if [ -z "$(visible '^AVVISO$')" ] && [ -z "$(visible '^Attesa')" ] &&
     [ -n "$(visible 'VEK banca dati')" ]; then break; fi
  sleep 0.005
done
ready=$(now)
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null || true
echo "$(( (shown - start) / 1000000 )) $(( (ready - accepted) / 1000000 ))"
RUN
chmod +x "$work/run-once.sh"

notice=()
main=()
for ((i = 0; i < runs; i++)); do
  read -r n m < <(xvfb-run -a -s "-screen 0 1600x1000x24" "$work/run-once.sh" "$work")
  notice+=("$n")
  main+=("$m")
done
median() { printf '%s\n' "$@" | sort -n | awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'; }
echo "startup $(basename "$archive"): notice $(median "${notice[@]}") ms, main window $(median "${main[@]}") ms (medians of $runs runs: notice ${notice[*]}; main ${main[*]})"
