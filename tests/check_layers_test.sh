#!/bin/sh
# tools/check-layers over small trees that each break one rule: it must
# refuse every one, naming the file and the rule, and pass a sound tree.
checker="$(cd "$(dirname "$0")/.." && pwd)/tools/check-layers"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0

tree() {  # the sound tree: a file in each layer, as the real ones are
  rm -rf "$scratch/tree"
  for layer in console engine story display terminal web app author; do mkdir -p "$scratch/tree/$layer"; done
  printf '#include <string>\n#include <chrono>\nstd::chrono::milliseconds pause{300};\n' >"$scratch/tree/console/a.h"
  printf '#include "console/a.h"\n#include <vector>\n' >"$scratch/tree/engine/b.h"
  printf '#include "engine/b.h"\n#include "console/a.h"\n' >"$scratch/tree/story/c.h"
  printf '#include "console/a.h"\n#include <string>\n' >"$scratch/tree/display/f.h"
  printf '#include <unistd.h>\n#include "display/f.h"\n' >"$scratch/tree/terminal/d.cpp"
  printf '#include "story/c.h"\n#include "terminal/d.h"\n' >"$scratch/tree/app/e.cpp"
}

refuses() {  # file, its line, what the refusal says
  tree
  printf '%s\n' "$2" >>"$scratch/tree/$1"
  if out=$("$checker" "$scratch/tree" 2>&1); then
    echo "FAIL: not refused: $1: $2"
    status=1
  else
    case "$out" in
      *"$1:"*"check-layers: $3"*) echo "ok: $1: $2" ;;
      *) echo "FAIL: $1: $2: refused, but not as '$3':"; echo "$out"; status=1 ;;
    esac
  fi
}

tree
if out=$("$checker" "$scratch/tree" 2>&1); then echo "ok: a sound tree passes"; else
  echo "FAIL: a sound tree is refused:"; echo "$out"; status=1
fi

headers="the core includes only standard headers"
refuses engine/b.h '#include <unistd.h>' "$headers"
refuses console/a.h '#include <langinfo.h>' "$headers"
refuses story/c.h '#include <thread>' "$headers"
refuses engine/b.h '#include <ctime>' "$headers"
refuses engine/b.h '#include <fstream>' "$headers"
refuses engine/b.h '#include <random>' "$headers"
refuses console/a.h '#  include <sys/time.h>' "$headers"
refuses console/a.h 'auto t = std::chrono::steady_clock::now();' "the core reads no clock"
refuses engine/b.h 'auto t = std::chrono::system_clock::now();' "the core reads no clock"
refuses engine/b.h 'const auto now = std::time(nullptr);' "the core reads no clock"
refuses engine/b.h '  localtime_r(&stamp, &local);' "the core reads no clock"
refuses engine/b.h 'const char* home = std::getenv("HOME");' "the core reads no environment"
refuses story/c.h 'int roll = std::rand() % 6;' "the core draws its random numbers"
refuses console/a.h 'std::FILE* f = std::fopen("log", "w");' "the core opens no file"
refuses engine/b.h 'std::ifstream in("story.txt");' "the core opens no file"
refuses engine/b.h 'std::this_thread::sleep_for(pause);' "the core never sleeps"
refuses console/a.h '#include "engine/b.h"' "console/ is the bottom layer"
refuses engine/b.h '#include "terminal/d.h"' "engine/ sits on console/ only"
refuses story/c.h '#include "app/e.h"' "story/ is the top of the core"
refuses terminal/d.cpp '#include "engine/b.h"' "terminal/ hosts the console only"
refuses engine/b.h '#include "display/f.h"' "engine/ sits on console/ only"
refuses story/c.h '#include "display/f.h"' "story/ is the top of the core"
refuses display/f.h '#include "engine/b.h"' "display/ encodes the console's screen only"
refuses display/f.h '#include <unistd.h>' "$headers"
refuses app/e.cpp '#include <unistd.h>' "app/ includes no POSIX header"

if out=$("$checker" 2>&1); then echo "ok: this checkout passes"; else
  echo "FAIL: this checkout is refused:"; echo "$out"; status=1
fi
exit $status
