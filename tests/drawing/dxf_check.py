#!/usr/bin/python3
# Reads a DXF file with ezdxf, audits it and prints what the drawing tests compare, as JSON:
# version, code page, audit errors and fixes, layers with their colour index, and every entity of
# the model space with its layer, own colour (256: by layer), and its geometry.
import json
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
out = {
    "version": doc.dxfversion,
    "codepage": doc.header.get("$DWGCODEPAGE", ""),
    "encoding": doc.encoding,
    "errors": [e.message for e in auditor.errors],
    "fixes": [f.message for f in auditor.fixes],
    "layers": {layer.dxf.name: layer.dxf.color for layer in doc.layers},
    "styles": {style.dxf.name: style.dxf.font for style in doc.styles},
    "entities": [],
}
for e in doc.modelspace():
    item = {"type": e.dxftype(), "layer": e.dxf.layer, "color": e.dxf.get("color", 256)}
    if e.dxftype() == "LINE":
        item["start"] = list(e.dxf.start)
        item["end"] = list(e.dxf.end)
    elif e.dxftype() == "TEXT":
        item["text"] = e.dxf.text
        item["insert"] = list(e.dxf.insert)
        item["align"] = list(e.dxf.get("align_point", (0, 0, 0)))
        item["height"] = e.dxf.height
        item["rotation"] = e.dxf.get("rotation", 0.0)
        item["halign"] = e.dxf.get("halign", 0)
        item["valign"] = e.dxf.get("valign", 0)
        item["style"] = e.dxf.get("style", "")
    elif e.dxftype() == "POLYLINE":
        item["closed"] = e.is_closed
        item["vertices"] = [[v.dxf.location[0], v.dxf.location[1], v.dxf.get("bulge", 0.0)] for v in e.vertices]
    out["entities"].append(item)
print(json.dumps(out, ensure_ascii=False))
