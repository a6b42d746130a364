#!/usr/bin/env bash
# The scale-out recipe of server/README.md, started whole on 127.0.0.1 and measured: one throwaway
# PostgreSQL, rovaro-server instances on it (THREADS each) and nginx in front of 1, 2 and 4 of them,
# in both of the recipe's forms:
#   stream  TLS passed through to the instances, the player's address in a PROXY header
#           (nginx's stream module; builds without --proxy-protocol skip it);
#   http    TLS at the balancer and HTTPS again to the instances, the address in X-Forwarded-For.
# wrk sends fetches and then stores of many accounts through each balancer, interleaved over three
# rounds. As separate machines would: each instance has INSTANCE_CORES cores of its own and nginx,
# PostgreSQL and wrk share the rest (taskset). The 4-instance row does not fit on 15 cores: its
# instances take turns on the cores of the first two. Every run prints the CPU each process used
# (100 % is one core) next to the cores it may use, then the medians and each round's ratio to
# one instance.
#   bench/server/scale_out.sh [SERVER_EXE]   (default build/server/rovaro-server, Release)
# Settings through the environment: DURATION (s, 10), CONNECTIONS (1000), THREADS (4),
# BALANCER_WORKERS (nginx workers, 4), WRK_THREADS (4), ACCOUNTS (200), ROUNDS (3),
# INSTANCES ("1 2 4"), FORMS ("stream http"; "direct" adds wrk straight to one instance),
# KINDS ("fetch store"), INSTANCE_CORES (4; 0 pins nothing), PG_OPTIONS (PostgreSQL settings, default the recipe's
# "-c max_wal_size=4GB -c checkpoint_timeout=15min").
# Not a test: it runs only when asked and asserts nothing, but says when answers were not 2xx.
set -euo pipefail
source "$(dirname "$0")/common.sh"
exe=${1:-$bench_root/build/server/rovaro-server}
[ -x "$exe" ] || { echo "bench: no $exe (cmake --build build --target rovaro-server)" >&2; exit 2; }
command -v taskset >/dev/null || { echo "bench: taskset is missing (util-linux)" >&2; exit 2; }
threads=${THREADS:-4}
rounds=${ROUNDS:-3}
accounts=${ACCOUNTS:-200}
duration=${DURATION:-10}
read -r -a sizes <<< "${INSTANCES:-1 2 4}"
most=$(printf '%s\n' "${sizes[@]}" | sort -n | tail -n 1)
read -r -a forms <<< "${FORMS:-stream http}"
if [[ " ${forms[*]} " == *" stream "* ]]; then
  if [[ $("$exe" --help 2>&1) != *--proxy-protocol* ]]; then
    echo "bench: $exe has no --proxy-protocol: the stream form is skipped"
    read -r -a forms <<< "$(printf '%s\n' "${forms[@]}" | grep -vx stream | tr '\n' ' ')"
  elif [ ! -f /usr/lib/nginx/modules/ngx_stream_module.so ]; then
    echo "bench: nginx has no stream module (libnginx-mod-stream): the stream form is skipped"
    read -r -a forms <<< "$(printf '%s\n' "${forms[@]}" | grep -vx stream | tr '\n' ' ')"
  fi
fi
stream=false; [[ " ${forms[*]} " == *" stream "* ]] && stream=true

# The cores: INSTANCE_CORES for each of the first two instances (the others take turns on the
# same ones), the rest for nginx, PostgreSQL and wrk. Too few cores: nothing is pinned.
cores=$(nproc)
per=${INSTANCE_CORES:-4}
pinned=$((per * 2))
[ "$most" -lt 2 ] && pinned=$per
instance_cpus=() rest=""
if [ "$per" -gt 0 ] && [ $((cores - pinned)) -ge 3 ]; then
  for i in $(seq 1 "$most"); do
    first=$(( ((i - 1) % (pinned / per)) * per ))
    instance_cpus+=("$first-$((first + per - 1))")
  done
  rest="$pinned-$((cores - 1))"
  echo "cores: instance i on ${instance_cpus[*]} (in turn); nginx, PostgreSQL and wrk on $rest ($((cores - pinned)) cores)"
else
  for i in $(seq 1 "$most"); do instance_cpus+=(""); done
  echo "cores: $cores, nothing pinned"
fi
export PG_CPUS=$rest WRK_CPUS=$rest

# Stores write some 6 KB of WAL each: with the default max_wal_size of 1 GB a checkpoint starts
# every few seconds of stores, and the full-page writes after each one slow the stores down.
PG_OPTIONS=${PG_OPTIONS--c max_wal_size=4GB -c checkpoint_timeout=15min}
start_pg
db=$(new_db rovaro)
postmaster=$(head -n 1 "$pg_dir/data/postmaster.pid")
# The first instance makes the certificate; the others and nginx use the same one. The instances
# take X-Forwarded-For and PROXY headers from 127.0.0.1, so one set serves both balancers (the
# recipe's stream form requires the header).
proxy_args=(--trusted-proxy 127.0.0.1)
$stream && proxy_args+=(--proxy-protocol optional)
ports=() pids=()
SERVER_CPUS=${instance_cpus[0]} start_server instance1 "$exe" --threads "$threads" --db "$db" "${proxy_args[@]}"
ports+=("$server_port") pids+=("$server_pid")
cert=$work/instance1/cert.pem key=$work/instance1/key.pem
for i in $(seq 2 "$most"); do
  SERVER_CPUS=${instance_cpus[$((i - 1))]} start_server "instance$i" "$exe" --threads "$threads" --db "$db" \
    --tls-cert "$cert" --tls-key "$key" "${proxy_args[@]}"
  ports+=("$server_port") pids+=("$server_pid")
done
make_accounts "https://127.0.0.1:${ports[0]}" "$cert" "$accounts" "$work/accounts"
write_lua "$work/fetch.lua" "$work/accounts" fetch
write_lua "$work/store.lua" "$work/accounts" store

# One nginx for each form and size, each on its own port, the instances' health checked passively.
declare -A balancer nginx_pid
user_line=""; [ "$(id -u)" -eq 0 ] && user_line="user root;"
for form in "${forms[@]}"; do
  [ "$form" = direct ] && { balancer[direct:1]=${ports[0]}; continue; }
  for n in "${sizes[@]}"; do
    dir=$work/nginx-$form$n
    mkdir -p "$dir/logs"
    port=$(free_port)
    balancer[$form:$n]=$port
    upstream=""
    for i in $(seq 0 $((n - 1))); do upstream+="    server 127.0.0.1:${ports[$i]} max_fails=3 fail_timeout=5s;"$'\n'; done
    {
      [ "$form" = stream ] && echo "load_module /usr/lib/nginx/modules/ngx_stream_module.so;"
      cat <<CONF
$user_line
worker_processes ${BALANCER_WORKERS:-4};
worker_rlimit_nofile 65536;
daemon off;
pid $dir/nginx.pid;
error_log $dir/logs/error.log warn;
events { worker_connections 16384; }
CONF
      if [ "$form" = stream ]; then
        cat <<CONF
stream {
  upstream rovaro {
    least_conn;
$upstream  }
  server {
    listen 127.0.0.1:$port;
    proxy_pass rovaro;
    proxy_protocol on;
    proxy_connect_timeout 5s;
  }
}
CONF
      else
        cat <<CONF
http {
  access_log off;
  keepalive_requests 1000000;
  client_max_body_size 1m;
  upstream rovaro {
    least_conn;
$upstream    keepalive 1024;
  }
  server {
    listen 127.0.0.1:$port ssl;
    ssl_certificate $cert;
    ssl_certificate_key $key;
    location / {
      proxy_pass https://rovaro;
      proxy_http_version 1.1;
      proxy_set_header Connection "";
      proxy_set_header Host \$host;
      proxy_set_header X-Forwarded-For \$proxy_add_x_forwarded_for;
      proxy_ssl_session_reuse on;
      proxy_ssl_verify on;
      proxy_ssl_trusted_certificate $cert;
      proxy_ssl_name localhost;
      proxy_next_upstream error timeout;
    }
  }
}
CONF
      fi
    } > "$dir/nginx.conf"
    ${rest:+taskset -c "$rest"} nginx -p "$dir" -c "$dir/nginx.conf" &
    bench_pids+=($!)
    nginx_pid[$form:$n]=$!
  done
done
sleep 1
for key in "${!balancer[@]}"; do
  answer=$(curl -sS --cacert "$cert" "https://127.0.0.1:${balancer[$key]}/healthz" || true)
  [ "$answer" = '{"status":"ok"}' ] || { echo "bench: balancer $key answers $answer" >&2; cat "$work"/nginx-*/logs/error.log >&2; exit 1; }
done

# The CPU of each process, in % of one core over a run: nginx's workers, each instance,
# PostgreSQL's processes (its backends are the instances' pooled connections) and wrk.
tick=$(getconf CLK_TCK)
percent() { awk -v t="$1" -v hz="$tick" -v d="$duration" 'BEGIN {printf "%.0f", t / hz / d * 100}'; }
pg_pids() { pgrep -P "$postmaster" | tr '\n' ' '; echo "$postmaster"; }
workers_of() { [ -n "${nginx_pid[$1]:-}" ] && pgrep -P "${nginx_pid[$1]}" | tr '\n' ' '; true; }

echo "instances: $threads threads each on one PostgreSQL; nginx: ${BALANCER_WORKERS:-4} workers; wrk: ${WRK_THREADS:-4} threads, ${CONNECTIONS:-1000} connections, ${duration}s a run; $accounts accounts; forms: ${forms[*]}"
runs=()
for form in "${forms[@]}"; do
  if [ "$form" = direct ]; then runs+=("direct:1"); else for n in "${sizes[@]}"; do runs+=("$form:$n"); done; fi
done
declare -A result cpu cost
# Fetches first, all their rounds, then the stores: after a run of stores from several instances
# PostgreSQL was seen to spend up to ten times the CPU on each fetch for minutes, which would make
# a fetch's figure depend on what ran before it.
read -r -a kinds <<< "${KINDS:-fetch store}"
for kind in "${kinds[@]}"; do
  for round in $(seq "$rounds"); do
    order=("${runs[@]}")
    if ((round % 2 == 0)); then mapfile -t order < <(printf '%s\n' "${runs[@]}" | tac); fi
    for run in "${order[@]}"; do
      form=${run%%:*} n=${run##*:}
      url="https://127.0.0.1:${balancer[$run]}/gamedata?dnl=7"
      read -r -a nginx_workers <<< "$(workers_of "$run")"
      read -r -a pg <<< "$(pg_pids)"
      before_nginx=$(cpu_ticks "${nginx_workers[@]}") before_pg=$(cpu_ticks "${pg[@]}")
      before_instances=()
      for pid in "${pids[@]}"; do before_instances+=("$(cpu_ticks "$pid")"); done
      run_wrk "$form-$n-$kind-$round" "$url" "$work/$kind.lua"
      read -r -a pg_after <<< "$(pg_pids)"
      # Backends that started during the run count from nothing.
      pg_new=()
      for pid in "${pg_after[@]}"; do [[ " ${pg[*]} " == *" $pid "* ]] || pg_new+=("$pid"); done
      nginx_used=$(($(cpu_ticks "${nginx_workers[@]}") - before_nginx))
      pg_used=$(($(cpu_ticks "${pg[@]}") + $(cpu_ticks "${pg_new[@]}") - before_pg))
      used="nginx $(percent "$nginx_used")  instances" instances_used=0
      for i in $(seq 0 $((n - 1))); do
        t=$(($(cpu_ticks "${pids[$i]}") - before_instances[i]))
        instances_used=$((instances_used + t))
        used+=" $(percent "$t")"
      done
      used+="  postgres $(percent "$pg_used")  wrk $(percent "$wrk_ticks")"
      # CPU time per request, in microseconds: what each part costs whatever else runs.
      per_request=""
      for t in "$nginx_used" "$instances_used" "$pg_used" "$wrk_ticks"; do
        per_request+=" $(awk -v t="$t" -v hz="$tick" -v r="$rps" -v d="$duration" 'BEGIN {printf "%.0f", (r > 0) ? t / hz / (r * d) * 1e6 : 0}')"
      done
      cost[$run:$kind:$round]=$per_request
      result[$run:$kind:$round]=$rps
      cpu[$run:$kind:$round]=$used
      printf 'r%s  %-6s %s instance(s) %-5s %8s req/s  p50 %7s ms  p99 %7s ms  load %s%s\n' "$round" "$form" "$n" "$kind" \
        "$rps" "$p50" "$p99" "$(load)" "$([ "$bad" -gt 0 ] && echo "  ($bad not 2xx or errors)")"
      printf '      CPU %%: %s\n' "$used"
    done
  done
done

echo
if [ -n "$rest" ]; then echo "cores: instances on ${instance_cpus[*]}, nginx + PostgreSQL + wrk on $rest; CPU in % of one core"
else echo "cores: nothing pinned; CPU in % of one core"; fi
echo "medians of $rounds rounds, and each size's ratio to ${sizes[0]} instance(s) of the same form in each round:"
for run in "${runs[@]}"; do
  form=${run%%:*} n=${run##*:}
  for kind in "${kinds[@]}"; do
    list=() values=()
    for r in $(seq "$rounds"); do
      values+=("${result[$run:$kind:$r]}")
      [ "$form" = direct ] || list+=("$(ratio "${result[$run:$kind:$r]}" "${result[$form:${sizes[0]}:$kind:$r]}")")
    done
    line=$(printf '  %-6s %s instance(s) %-5s %8s req/s' "$form" "$n" "$kind" "$(median "${values[@]}")")
    [ ${#list[@]} -gt 0 ] && line+="   ratio ${list[*]}   median $(median "${list[@]}")"
    echo "$line"
    echo "      CPU % in round $rounds: ${cpu[$run:$kind:$rounds]}"
    parts=()
    for g in 1 2 3 4; do
      parts+=("$(median $(for r in $(seq "$rounds"); do echo "${cost[$run:$kind:$r]}" | awk -v g="$g" '{print $g}'; done))")
    done
    echo "      CPU µs a request (median): nginx ${parts[0]}  instances ${parts[1]}  postgres ${parts[2]}  wrk ${parts[3]}"
  done
done
[[ " ${kinds[*]} " == *" fetch "* ]] || exit 0
echo
echo "summary: fetch rate through the balancer against ${sizes[0]} instance(s), median of the rounds' ratios (load now $(load))"
for form in "${forms[@]}"; do
  [ "$form" = direct ] && { echo "  direct (no balancer, one instance): $(median $(for r in $(seq "$rounds"); do echo "${result[direct:1:fetch:$r]}"; done)) req/s"; continue; }
  line="  $form:"
  for n in "${sizes[@]}"; do
    [ "$n" = "${sizes[0]}" ] && continue
    list=()
    for r in $(seq "$rounds"); do list+=("$(ratio "${result[$form:$n:fetch:$r]}" "${result[$form:${sizes[0]}:fetch:$r]}")"); done
    line+="  $n/${sizes[0]} $(median "${list[@]}")"
  done
  echo "$line"
done
[ -n "$rest" ] && [ "$most" -gt 2 ] && echo "  (from 3 instances on, instances share the first two's cores: more processes, not more cores)"
true
