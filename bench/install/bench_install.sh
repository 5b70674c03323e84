#!/usr/bin/env bash
# Installs a demo plug-in whose disk image is SIZE MiB (default 256) from the local devserver,
# end to end through tavuri-portal-cli (catalog, download, SHA-256, attach, copy, detach, the
# installer agent, the list read back), against the same work done by standard tools in one
# shell pipeline: curl to a file, openssl dgst -sha256, the disk-image stand-in's attach, cp,
# detach, and the agent's --install. Best of RUNS (default 3) each; prints both and the ratio.
# Target: the portal takes at most 1.2 times the pipeline's time.
set -euo pipefail
build="@CMAKE_BINARY_DIR@"
source_dir="@PROJECT_SOURCE_DIR@"
size_mib=${1:-256}
runs=${RUNS:-3}
bin="$build/bin"

work=$(mktemp -d "${TMPDIR:-/tmp}/bench-install.XXXXXX")
server_pid=
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The package: a .ccx inside a disk image (a stored zip, which the stand-in attaches) padded
# with incompressible data to the wanted size.
mkdir -p "$work/stage/Installer" "$work/service/apps" "$work/service/products" "$work/home/Downloads" "$work/tmp"
cat > "$work/stage/manifest.json" <<'JSON'
{"id": "com.tavuri.bench", "name": "Bench Plugin", "version": "1.0.0",
 "host": {"app": "premierepro", "minVersion": "25.0"}, "manifestVersion": 5}
JSON
echo "console.log('bench');" > "$work/stage/index.js"
(cd "$work/stage" && 7zz a -tzip -bso0 -bsp0 Installer/bench.ccx manifest.json index.js)
head -c "$((size_mib * 1024 * 1024))" /dev/urandom > "$work/stage/Installer/payload.bin"
(cd "$work/stage" && 7zz a -tzip -mx0 -bso0 -bsp0 "$work/service/products/bench.dmg" Installer)
image="$work/service/products/bench.dmg"
sha=$(openssl dgst -sha256 -r "$image" | cut -d' ' -f1)
bytes=$(stat -c %s "$image")
cat > "$work/service/apps/catalog.json" <<JSON
{"schema": 1, "apps": [{"id": "bench", "name": "Bench Plugin", "version": "1.0.0",
  "download": "../products/bench.dmg", "size": $bytes, "sha256": "$sha"}]}
JSON

bash "$source_dir/scripts/demo-root" "$work/root" "$build" >/dev/null
agent="$work/root/Library/Application Support/Adobe/Adobe Desktop Common/RemoteComponents/UPI/UnifiedPluginInstallerAgent/UnifiedPluginInstallerAgent.app/Contents/MacOS/UnifiedPluginInstallerAgent"
hdiutil="$work/root/usr/bin/hdiutil"

coproc SERVER { exec "$bin/tavuri-devserver" --catalog "$work/service"; }
server_pid=$SERVER_PID
read -r base <&"${SERVER[0]}"

export HOME="$work/home" XDG_CACHE_HOME="$work/home/.cache" XDG_CONFIG_HOME="$work/home/.config" \
       XDG_DATA_HOME="$work/home/.local/share" TMPDIR="$work/tmp"
cli=("$bin/tavuri-portal-cli" --site-base "$base" --system-root "$work/root")

now() { date +%s.%N; }
since() { awk -v a="$(now)" -v b="$1" 'BEGIN { printf "%.3f", a - b }'; }
best() { printf '%s\n' "$@" | sort -g | head -1; }

portal_times=()
pipeline_times=()
for ((i = 1; i <= runs; i++)); do
    "$agent" --remove "Bench Plugin" >/dev/null 2>&1 || true
    start=$(now)
    "${cli[@]}" install bench >/dev/null 2>"$work/cli.err" || { cat "$work/cli.err" >&2; exit 1; }
    portal_times+=("$(since "$start")")

    "$agent" --remove "Bench Plugin" >/dev/null 2>&1 || true
    rm -rf "$work/pipe"
    mkdir -p "$work/pipe/mount"
    start=$(now)
    curl -s -f -o "$work/pipe/bench.dmg" "$base/products/bench.dmg" \
        && [ "$(openssl dgst -sha256 -r "$work/pipe/bench.dmg" | cut -d' ' -f1)" = "$sha" ] \
        && "$hdiutil" attach "$work/pipe/bench.dmg" -nobrowse -readonly -noautoopen -mountpoint "$work/pipe/mount" >/dev/null \
        && cp "$work/pipe/mount/Installer/bench.ccx" "$work/pipe/" \
        && "$hdiutil" detach "$work/pipe/mount" -force >/dev/null \
        && "$agent" --install "$work/pipe/bench.ccx" >/dev/null
    pipeline_times+=("$(since "$start")")
    rm -rf "$work/pipe"
done

portal=$(best "${portal_times[@]}")
pipeline=$(best "${pipeline_times[@]}")
ratio=$(awk -v a="$portal" -v b="$pipeline" 'BEGIN { printf "%.3f", a / b }')
printf 'install of a %d MiB disk image, best of %d\n' "$size_mib" "$runs"
printf '  tavuri-portal-cli install   %8.3f s   (runs: %s)\n' "$portal" "${portal_times[*]}"
printf '  shell pipeline              %8.3f s   (runs: %s)\n' "$pipeline" "${pipeline_times[*]}"
printf '  ratio portal / pipeline     %8.3f     (target: at most 1.2)\n' "$ratio"
