#!/usr/bin/env python3
"""Writes the hand-made DSC sample job used by the Ghostscript check.

It has a setup section with a PPD feature, an embedded document whose own DSC
comments must not be taken for the job's, and binary data with NUL bytes and
bare CRs read by the PostScript itself. Three pages."""
import sys

out = sys.argv[1]
binary = bytes(range(256)) * 2  # every byte value, NUL and CR included
parts = [
    b"%!PS-Adobe-3.0\n",
    b"%%Title: hand-made\n%%Pages: 3\n%%DocumentData: Binary\n%%EndComments\n",
    b"%%BeginProlog\n/F { /Helvetica findfont exch scalefont setfont } bind def\n%%EndProlog\n",
    b"%%BeginSetup\n",
    b"%%BeginFeature: *PageSize A4\n<</PageSize [595 842]>> setpagedevice\n%%EndFeature\n",
    b"%%EndSetup\n",
    b"%%Page: 1 1\n24 F 72 720 moveto (Page one) show\n",
    b"%%BeginDocument: embedded.eps\n",
    b"%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\n%%EndComments\n",
    b"%%BeginSetup\n%%EndSetup\n%%Page: 1 1\n%%Trailer\n",
    b"gsave 0 0 moveto 10 10 lineto stroke grestore\n",
    b"%%EndDocument\n",
    b"showpage\n",
    b"%%Page: 2 2\n",
    b"/buf %d string def\n" % len(binary),
    b"%%%%BeginData: %d Binary Bytes\n" % (len(binary) + 32),
    b"currentfile buf readstring\n" + binary + b"\npop pop\n",
    b"%%EndData\n",
    b"24 F 72 720 moveto (Page two) show showpage\r\n",
    b"%%Page: 3 3\r24 F 72 720 moveto (Page three) show showpage\r",
    b"%%Trailer\n%%EOF\n",
]
with open(out, "wb") as f:
    f.write(b"".join(parts))
