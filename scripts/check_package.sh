#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from a build folder, installs it on this machine, starts the
# installed /usr/bin/velarune in a virtual X display (with openbox, so Alt+F4 closes the window
# as on a desktop), closes it, checks that it exited cleanly and that its settings went to the
# user's configuration folder, and removes the package again, with any dependency it pulled in.
#
#   scripts/check_package.sh [build-dir]        (default: build)
#
# The program runs as an ordinary user, as it would once installed: as root that is "nobody",
# with a fresh home folder, because root may write into /usr/bin and the settings file would
# land there instead of in the user's folder. Root (or sudo) is needed for apt-get.
set -euo pipefail
cd "$(dirname "$0")/.."

build=$(realpath "${1:-build}")
export DEBIAN_FRONTEND=noninteractive

say() { printf '==> %s\n' "$*"; }
fail() {
    printf 'check_package: FAILED: %s\n' "$*" >&2
    exit 1
}

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

missing=()
for tool in cmake cpack apt-get dpkg-deb xvfb-run xauth xdotool openbox flock lintian appstreamcli; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ "$(id -u)" -eq 0 ]; then
    command -v runuser >/dev/null || missing+=(runuser)
else
    command -v sudo >/dev/null || missing+=(sudo)
fi
[ ${#missing[@]} -eq 0 ] || fail "missing tools: ${missing[*]} (scripts/setup.sh installs them)"
[ -f "$build/CPackConfig.cmake" ] ||
    fail "$build has no CPackConfig.cmake: configure it with CMakeLists.txt including cmake/install.cmake"

# One run at a time on this machine: two would install and remove the same package.
exec 9>"${TMPDIR:-/tmp}/velarune-check-package.$(id -u).lock"
flock -w 300 9 || fail "another check_package run holds the lock"

if dpkg-query -W -f='${Status}' velarune 2>/dev/null | grep -q 'ok installed'; then
    fail "velarune is already installed here; this check installs and removes it, so it leaves" \
        "an installation it did not make alone (remove it first: apt-get purge velarune)"
fi

work=$(mktemp -d)
chmod 755 "$work"
installed=0
passed=0
new_packages=()
cleanup() {
    local rc=$?
    set +e
    if [ "$installed" -eq 1 ]; then
        say "Removing the package"
        "${as_root[@]}" apt-get purge -y -qq -o DPkg::Lock::Timeout=120 velarune >/dev/null
        if [ ${#new_packages[@]} -gt 0 ]; then
            # Only what this run brought in and nothing needs any more.
            local unneeded=()
            mapfile -t unneeded < <(apt-get -s autoremove | awk '/^Remv /{print $2}' |
                grep -Fxf <(printf '%s\n' "${new_packages[@]}"))
            if [ ${#unneeded[@]} -gt 0 ]; then
                say "Removing what it pulled in: ${unneeded[*]}"
                "${as_root[@]}" apt-get purge -y -qq -o DPkg::Lock::Timeout=120 "${unneeded[@]}" \
                    >/dev/null
            fi
        fi
        dpkg-query -W -f='${Status}' velarune 2>/dev/null | grep -q 'ok installed' &&
            echo "check_package: velarune is still installed" >&2 && rc=1
    fi
    rm -rf "$work"
    [ "$rc" -ne 0 ] || [ "$passed" -eq 0 ] || say "check_package: OK (${SECONDS} s)"
    exit $rc
}
trap cleanup EXIT
trap 'exit 130' INT TERM

say "Building velarune in $build"
cmake --build "$build" --target velarune >"$work/build.log" 2>&1 ||
    { tail -n 30 "$work/build.log" >&2; fail "build"; }

say "Packing"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack"; }
debs=("$work"/package/velarune_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single velarune_*.deb"
deb=${debs[0]}
cp "$deb" "$build/"
say "Package $(basename "$deb") (also copied to $build)"
depends=$(dpkg-deb -f "$deb" Depends)
echo "    Depends: $depends"
for dep in libqt6core6 libqt6gui6 libqt6widgets6 libqscintilla2-qt6-15 qt6-qpa-plugins; do
    grep -Eq "(^|, )$dep( |,|$)" <<<"$depends" || fail "the package does not depend on $dep"
done

say "Checking it with lintian"
# A package configured without DEBEMAIL names its maintainer by this machine (see
# cmake/install.cmake); on a machine with no mail domain that address is flagged, and only
# that is let through here, with a note: a distributable package is built with DEBEMAIL set.
maintainer=$(dpkg-deb -f "$deb" Maintainer)
suppress=()
host=${maintainer##*@}
host=${host%>}
if [[ "$host" != *.* ]]; then
    echo "    note: the maintainer's address ($maintainer) is this machine's; configure with"
    echo "    DEBEMAIL=... (and DEBFULLNAME) for a package to distribute"
    suppress=(--suppress-tags bogus-mail-host,bogus-mail-host-in-debian-changelog)
fi
# As an ordinary user where one exists: lintian refuses to unpack as root without a warning.
lintian --fail-on error,warning "${suppress[@]}" "$deb" >"$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log" >&2; fail "lintian reports errors or warnings"; }
grep -v '^running with root privileges' "$work/lintian.log" | sed 's/^/    /' || true

say "Installing it"
mapfile -t before < <(dpkg-query -W -f='${Package}\n' | sort)
installed=1 # from here on, whatever happens, the package is removed again
"${as_root[@]}" apt-get install -y -qq -o DPkg::Lock::Timeout=120 "$deb" >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log" >&2; fail "apt-get install"; }
mapfile -t new_packages < <(comm -13 <(printf '%s\n' "${before[@]}") \
    <(dpkg-query -W -f='${Package}\n' | sort) | grep -vx velarune || true)
[ ${#new_packages[@]} -eq 0 ] || echo "    pulled in: ${new_packages[*]}"

app_id=org.velarune.velarune
for f in /usr/bin/velarune /usr/share/applications/$app_id.desktop \
    /usr/share/metainfo/$app_id.metainfo.xml /usr/share/man/man1/velarune.1.gz \
    /usr/share/doc/velarune/copyright /usr/share/doc/velarune/changelog.gz \
    /usr/share/doc/velarune/ajuda.html \
    /usr/share/icons/hicolor/48x48/apps/velarune.png \
    /usr/share/icons/hicolor/scalable/apps/velarune.svg; do
    [ -f "$f" ] || fail "$f is not installed"
done
[ -x /usr/bin/velarune ] || fail "/usr/bin/velarune is not executable"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate --no-hints /usr/share/applications/$app_id.desktop ||
        fail "the menu entry does not validate"
fi
appstreamcli validate --no-net /usr/share/metainfo/$app_id.metainfo.xml >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log" >&2; fail "the metainfo does not validate"; }

say "Asking the installed program for its help and version, with no display"
for opt in --help --version; do
    out=$(env -i PATH=/usr/bin:/bin LANG=C.UTF-8 /usr/bin/velarune "$opt" 2>&1) ||
        fail "velarune $opt exited with status $?"
    [ -n "$out" ] || fail "velarune $opt printed nothing"
done
echo "    $(env -i PATH=/usr/bin:/bin /usr/bin/velarune --version)"
rc=0
env -i PATH=/usr/bin:/bin /usr/bin/velarune --no-such-option >/dev/null 2>&1 || rc=$?
[ "$rc" -eq 2 ] || fail "an unknown option exited with status $rc instead of 2"

# A home of its own, so the settings file found afterwards can only be this run's.
home="$work/home"
mkdir -p "$home"
runner=()
if [ "$(id -u)" -eq 0 ]; then
    chown nobody: "$home"
    runner=(runuser -u nobody --)
    say "Starting /usr/bin/velarune as nobody in a virtual display"
else
    say "Starting /usr/bin/velarune as $(id -un) in a virtual display"
fi

# Runs inside the display, as that user. The error box carries the title "Velarune" as well,
# so the main window is told by there being one window of that name, at least 800 wide.
session='
set -u
shot() { import -window root "$HOME/screen.png" 2>/dev/null; }
windows() {
    for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$w")"
        echo "      \"$(xdotool getwindowname "$w")\" ${WIDTH}x${HEIGHT}"
    done
}
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
for _ in $(seq 100); do xdotool get_desktop >/dev/null 2>&1 && break; sleep 0.1; done
cd "$HOME"
/usr/bin/velarune >"$HOME/velarune.log" 2>&1 &
app=$!
stop() { shot; kill "$app" 2>/dev/null; kill "$wm" 2>/dev/null; exit 1; }
if ! timeout 30 xdotool search --sync --onlyvisible --name "^Velarune$" >/dev/null 2>&1; then
    echo "no Velarune window within 30 s"
    stop
fi
sleep 1 # anything the start-up shows beside the window is up by now
found=$(xdotool search --onlyvisible --name "^Velarune$" 2>/dev/null)
win=$(printf "%s\n" "$found" | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$win")"
if [ "$found" != "$win" ] || [ "$WIDTH" -lt 800 ]; then
    echo "the start-up shows more than the main window:"
    windows
    stop
fi
echo "    main window up, ${WIDTH}x${HEIGHT}"
xdotool windowactivate --sync "$win" >/dev/null 2>&1
xdotool key --clearmodifiers alt+F4
for _ in $(seq 150); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app" 2>/dev/null; then
    echo "still running 15 s after Alt+F4; windows shown:"
    windows
    stop
fi
wait "$app"
rc=$?
kill "$wm" 2>/dev/null
echo "    closed by Alt+F4, exit status $rc"
exit "$rc"
'
start=$SECONDS
if ! "${runner[@]}" env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 \
    xvfb-run -a -s "-screen 0 1024x768x24" bash -c "$session"; then
    echo "--- program output:" >&2
    cat "$home/velarune.log" >&2 2>/dev/null
    if [ -f "$home/screen.png" ]; then
        cp "$home/screen.png" "$build/check_package_screen.png"
        echo "--- the screen then: $build/check_package_screen.png" >&2
    fi
    fail "the installed program did not open and close cleanly (${SECONDS} s)"
fi
echo "    $((SECONDS - start)) s in the display"

say "Checking where the settings went"
settings="$home/.config/Velarune/Config.ini"
[ ! -e /usr/bin/Config.ini ] || fail "a settings file was written into /usr/bin"
[ -f "$settings" ] || fail "no settings file in the user's folder ($settings)"
grep -q '^\[Config\]' "$settings" && grep -q '^WindowWidth=' "$settings" ||
    fail "$settings lacks the window state written at closing"
echo "    ~/.config/Velarune/Config.ini:"
sed 's/^/      /' "$settings"

passed=1
