# Debian packages the project builds and tests with. Sourced by the other scripts.
# ansilove is the independent renderer the raster's pictures are checked against; Xvfb and the
# X libraries are the display the window's tests look at and work. emscripten (whose JS
# optimizer needs node-acorn) builds the browser runtime, and the browser tests read it in
# Chromium, speaking its DevTools protocol with nlohmann-json.
MKV_PACKAGES="g++ cmake ninja-build pkg-config libncurses-dev libgtest-dev libgmock-dev
  libbenchmark-dev libvterm-dev gzip zstd less ncurses-term clang-format libpng-dev ansilove
  libsdl2-dev xvfb libx11-dev libxtst-dev libxfixes-dev
  emscripten node-acorn chromium nlohmann-json3-dev"
# Optional groups, installed only by the scripts that need them: the fuzzers (clang 16 with
# libFuzzer and the sanitizer runtimes; clang 14 cannot compile the library's source_location)
# and clang-tidy of the same version.
MKV_FUZZ_PACKAGES="clang-16 libclang-rt-16-dev"
MKV_TIDY_PACKAGES="clang-tidy-16"
# Serving a site of the sample issue.
MKV_WEB_PACKAGES="python3"

# Installs what is missing with apt-get when we may; otherwise prints the exact command.
mkv_ensure_packages() {
  local missing=""
  for package in $MKV_PACKAGES "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
      missing="$missing $package"
  done
  [ -z "$missing" ] && return 0
  local apt="apt-get"
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
      apt="sudo apt-get"
    else
      echo "Missing Debian packages:$missing" >&2
      echo "Install them with: sudo apt-get install -y$missing" >&2
      return 1
    fi
  fi
  echo "Installing:$missing" >&2
  DEBIAN_FRONTEND=noninteractive $apt update -qq &&
    DEBIAN_FRONTEND=noninteractive $apt install -y -qq --no-install-recommends $missing >/dev/null
}
