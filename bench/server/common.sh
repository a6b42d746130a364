# What the server benchmarks share (sourced): a work folder (under TMPDIR, /tmp by default) removed
# at exit with every process started here, a throwaway PostgreSQL cluster, rovaro-server instances,
# accounts with a backup, wrk's request scripts and the reading of wrk's report. Everything
# listens on 127.0.0.1 only.

for tool in wrk nginx curl python3; do
  command -v $tool >/dev/null || { echo "bench: $tool is missing (scripts/setup installs it)" >&2; exit 2; }
done
ulimit -n 65536 2>/dev/null || ulimit -n "$(ulimit -Hn)"
bench_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/rovaro-bench-XXXXXX")
chmod 755 "$work"
bench_pids=()
pg_dir=""; pg_bin=""
bench_cleanup() {
  local pid
  for pid in "${bench_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${bench_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  [ -n "$pg_dir" ] && as_pg "$pg_bin/pg_ctl" -D "$pg_dir/data" -m immediate -w stop >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap bench_cleanup EXIT

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}
load() { cut -d' ' -f1-3 /proc/loadavg; }

# PostgreSQL refuses to run as root: the cluster then belongs to the postgres user.
as_pg() { if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }

# start_pg: a cluster with PostgreSQL's default settings (fsync on) and PG_OPTIONS ("-c name=value
# ...") in the work folder, on the cores PG_CPUS (taskset's list) when set; sets pg_base
# (postgresql://rovaro@127.0.0.1:PORT).
start_pg() {
  pg_bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
  [ -x "$pg_bin/initdb" ] || { echo "bench: PostgreSQL is not installed" >&2; exit 2; }
  pg_dir=$work/pg
  mkdir -p "$pg_dir"
  [ "$(id -u)" -eq 0 ] && chown postgres "$pg_dir"
  as_pg "$pg_bin/initdb" -D "$pg_dir/data" -U rovaro -A trust -E UTF8 --no-instructions >/dev/null
  local port; port=$(free_port)
  as_pg ${PG_CPUS:+taskset -c "$PG_CPUS"} "$pg_bin/pg_ctl" -D "$pg_dir/data" -l "$pg_dir/postgres.log" -w -t 60 \
    -o "-p $port -k $pg_dir -c listen_addresses=127.0.0.1 -c max_connections=${PG_MAX_CONNECTIONS:-300} ${PG_OPTIONS:-}" \
    start >/dev/null
  pg_base=postgresql://rovaro@127.0.0.1:$port
}
new_db() { as_pg "$pg_bin/createdb" -h 127.0.0.1 -p "${pg_base##*:}" -U rovaro "$1"; echo "$pg_base/$1"; }

# The options a build knows of these (older builds know none): a benchmark's thousand connections
# and hundreds of accounts from 127.0.0.1 are no abuse, and no installed configuration file is read.
bench_options() {
  local help; help=$("$1" --help 2>&1 || true)
  if [[ $help == *--connections-per-address* ]]; then
    echo --connections-per-address 100000 --accounts-per-address 100000 --accounts-per-hour 100000
  fi
  if [[ $help == *--no-config* ]]; then echo --no-config; fi
}

# start_server NAME EXE ARGS...: an instance with its own data folder, on the cores SERVER_CPUS
# when set; sets server_port and server_pid.
start_server() {
  local name=$1 exe=$2; shift 2
  mkdir -p "$work/$name"
  local options; read -r -a options <<< "$(bench_options "$exe")"
  ${SERVER_CPUS:+taskset -c "$SERVER_CPUS"} "$exe" --listen 127.0.0.1:0 --data-dir "$work/$name" "${options[@]}" "$@" > "$work/$name.out" 2> "$work/$name.err" &
  server_pid=$!
  bench_pids+=("$server_pid")
  local _
  for _ in $(seq 300); do grep -q 'listening on' "$work/$name.out" 2>/dev/null && break; sleep 0.1; done
  server_port=$(sed -n 's/.*listening on https:\/\/127.0.0.1:\([0-9]*\).*/\1/p' "$work/$name.out")
  [ -n "$server_port" ] || { echo "bench: $name did not start" >&2; cat "$work/$name.err" >&2; exit 1; }
}

record=$(head -n 1 "$bench_root/tests/data/blobs/mono_complete.txt" | tr -d '\r')

# make_accounts URL CA COUNT FILE: COUNT accounts, each with one backup; "name token" lines.
make_accounts() {
  local base=$1 ca=$2 count=$3 file=$4
  seq 0 $((count - 1)) | xargs -P 8 -I{} sh -c '
    answer=$(curl -sS --cacert "$2" -X POST "$1/accounts" -d "{\"name\":\"bench{}\",\"password\":\"bench password {}\"}")
    token=$(printf "%s" "$answer" | sed -n "s/.*\"token\":\"\([0-9a-f]*\)\".*/\1/p")
    [ -n "$token" ] || { echo "bench: account bench{} refused: $answer" >&2; exit 1; }
    stored=$(curl -sS --cacert "$2" -X POST "$1/gamedata?dnl=1" -H "Authorization: Bearer $token" \
      -d "{\"appkey\":\"61korv7359\",\"username\":\"bench{}\",\"order\":0,\"data\":\"$3\"}")
    [ "$stored" = "\"success\"" ] || { echo "bench: store for bench{} refused: $stored" >&2; exit 1; }
    echo "bench{} $token"' _ "$base" "$ca" "$record" > "$file"
  [ "$(wc -l < "$file")" -eq "$count" ] || { echo "bench: not every account was made" >&2; exit 1; }
}

# write_lua FILE ACCOUNTS_FILE fetch|store: each request is one account's, picked at random; the
# requests are formatted once per wrk thread, so picking costs wrk next to nothing.
write_lua() {
  local file=$1 accounts=$2 kind=$3
  {
    echo "local accounts = {"
    while read -r name token; do echo "  {\"$name\", \"$token\"},"; done < "$accounts"
    echo "}"
    echo "local data, kind = \"$record\", \"$kind\""
    cat <<'LUA'
local requests = {}
init = function(args)
  math.randomseed(os.time() + math.floor(os.clock() * 1000000))
  for i, a in ipairs(accounts) do
    local body
    if kind == "fetch" then
      body = '{"appkey":"61korv7359","username":"' .. a[1] .. '","order":1}'
    else
      body = '{"appkey":"61korv7359","username":"' .. a[1] .. '","order":0,"data":"' .. data .. '"}'
    end
    requests[i] = wrk.format("POST", "/gamedata?dnl=7", {["Content-Type"] = "application/x-www-form-urlencoded",
      ["Authorization"] = "Bearer " .. a[2]}, body)
  end
end
request = function() return requests[math.random(#requests)] end
LUA
  } > "$file"
}

# run_wrk LABEL URL [SCRIPT]: wrk's report in $work/LABEL.txt, wrk on the cores WRK_CPUS when set;
# sets rps, p50, p99 (ms), bad (answers that were not 2xx plus socket errors) and wrk_ticks (the
# CPU time wrk used, in clock ticks).
run_wrk() {
  local label=$1 url=$2 script=${3:-}
  local before; before=$(children_ticks)
  ${WRK_CPUS:+taskset -c "$WRK_CPUS"} wrk -t"${WRK_THREADS:-4}" -c"${CONNECTIONS:-1000}" -d"${DURATION:-10}s" --timeout 10s --latency \
    ${script:+-s "$script"} "$url" > "$work/$label.txt" 2>&1 || true
  rps=$(awk '/Requests\/sec/ {print int($2)}' "$work/$label.txt")
  p50=$(awk '$1 == "50%" {print $2}' "$work/$label.txt" | ms)
  p99=$(awk '$1 == "99%" {print $2}' "$work/$label.txt" | ms)
  bad=$(awk '/Non-2xx/ {n += $NF} /Socket errors/ {gsub(",", ""); n += $4 + $6 + $8 + $10} END {print n + 0}' "$work/$label.txt")
  rps=${rps:-0}
  wrk_ticks=$(($(children_ticks) - before))
}

# CPU time, in clock ticks (getconf CLK_TCK a second), as /proc/PID/stat counts it: cpu_ticks PID...
# sums the processes' own user and system time (gone ones count nothing); children_ticks is the
# time of this shell's children that have ended.
stat_fields() { local f; f=$(cat "/proc/$1/stat" 2>/dev/null) || return 1; echo "${f##*) }"; }
cpu_ticks() {
  local pid total=0 a
  for pid in "$@"; do
    read -r -a a <<< "$(stat_fields "$pid")" || continue
    ((${#a[@]} > 12)) && total=$((total + a[11] + a[12]))
  done
  echo "$total"
}
children_ticks() { local a; read -r -a a <<< "$(stat_fields $$)"; echo $((a[13] + a[14])); }
ms() { awk '{v = $1; if (v ~ /us$/) {sub("us", "", v); v /= 1000} else if (v ~ /ms$/) {sub("ms", "", v)} else if (v ~ /s$/) {sub("s", "", v); v *= 1000} printf "%.1f", v}'; }

# median A B C ...
median() { printf '%s\n' "$@" | sort -g | awk '{a[NR] = $1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", (b > 0) ? a / b : 0}'; }
