#!/usr/bin/env bash
# Measures tessaly-cloud (the Release build in build/release) on loopback: listing, sign-in and
# 1 MB uploads with 50 connections each, beside body and slow-client attacks, against pgbench
# running the same statements. Makes a throw-away PostgreSQL cluster in a temporary folder and
# removes it, with the service, when done.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSALY_BENCH=ON -DTESSALY_TESTS=OFF >/dev/null
cmake --build "$build" -j 4 --target tessaly-cloud cloud_bench
bin="$(pg_config --bindir 2>/dev/null || true)"
[ -x "$bin/initdb" ] || bin="$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)"
root="$(mktemp -d /tmp/tessaly-cloudbench-XXXXXX)"
chmod 755 "$root"
as_owner=()
if [ "$(id -u)" -eq 0 ]; then
  chown postgres "$root"
  as_owner=(runuser -u postgres --)
fi
free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
db_port="$(free_port)"
service_pid=""
cleanup() {
  [ -n "$service_pid" ] && kill "$service_pid" 2>/dev/null && wait "$service_pid" 2>/dev/null || true
  "${as_owner[@]}" "$bin/pg_ctl" -D "$root/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$root"
}
trap cleanup EXIT
"${as_owner[@]}" "$bin/initdb" -D "$root/data" -A trust -U tessaly -E UTF8 --locale=C >/dev/null
"${as_owner[@]}" "$bin/pg_ctl" -D "$root/data" -w -l "$root/postgres.log" \
  -o "-p $db_port -k $root -c listen_addresses=127.0.0.1 -c max_connections=300" start >/dev/null
TESSALY_CLOUD_ADMIN_DATABASE_URL="postgresql://tessaly@127.0.0.1:$db_port/postgres" \
  "$build/server/tessaly-cloud" --init-database
service_url="postgresql://tessaly_cloud@127.0.0.1:$db_port/postgres"
port="$(free_port)"
key="tessaly_publish_bench_$(openssl rand -hex 8)"
# The bench stands in for a proxy, so that the sign-in limits count each of its made-up clients;
# the service opens as many database connections as pgbench does.
TESSALY_CLOUD_DATABASE_URL="$service_url" TESSALY_CLOUD_LISTEN="127.0.0.1:$port" \
  TESSALY_CLOUD_PUBLISHABLE_KEY="$key" TESSALY_CLOUD_TOKEN_SECRET="$(openssl rand -hex 32)" \
  TESSALY_CLOUD_OUTBOX="$root/outbox" TESSALY_CLOUD_TRUSTED_PROXY=127.0.0.1 \
  TESSALY_CLOUD_CONNECTIONS_PER_CLIENT=64 TESSALY_CLOUD_DATABASE_CONNECTIONS=50 "$build/server/tessaly-cloud" 2>"$root/service.log" &
service_pid=$!
for _ in $(seq 100); do
  curl -fs "http://127.0.0.1:$port/health" >/dev/null && break
  sleep 0.1
done
"$build/bench/cloud_bench" "$port" "$key" "$root/outbox" "$service_url" "$service_pid"
