#!/usr/bin/env python3
"""Rewrites the generated list of components in docs/architecture.md from the program's own
`salon list-components` output.

    python3 tools/update_component_list.py [PROGRAM]   (default: build/debug/salon)
"""
import pathlib
import subprocess
import sys

BEGIN = "<!-- list-components: begin -->\n"
END = "<!-- list-components: end -->\n"

root = pathlib.Path(__file__).resolve().parent.parent
program = sys.argv[1] if len(sys.argv) > 1 else str(root / "build" / "debug" / "salon")
listing = subprocess.run([program, "list-components"], check=True, capture_output=True,
                         text=True, env={"SDL_VIDEODRIVER": "offscreen",
                                         "SDL_AUDIODRIVER": "dummy", "SALON_LOG": "warn"}).stdout
doc = root / "docs" / "architecture.md"
text = doc.read_text()
start = text.index(BEGIN) + len(BEGIN)
end = text.index(END)
doc.write_text(text[:start] + listing + text[end:])
print(f"{doc.relative_to(root)}: {listing.count('### ')} components")
