# Sourced by make-artwork: the scale helpers. The drawing is in design pixels (96 DPI); these
# turn its numbers into the pixels of the set being drawn, `pct` per cent (100, 150 or 200).
pct=100
# n LENGTH: a whole length (sizes, offsets), rounded, halves up (as the launcher scales).
n() { echo $((($1 * pct + 50) / 100)); }
# f VALUE: a length that may be fractional (stroke widths, blur radii, point sizes).
f() { awk -v v="$1" -v p="$pct" 'BEGIN { printf "%g", v * p / 100 }'; }
# pts X,Y...: points of a path (pixel centres map to pixel centres).
pts() {
  awk -v p="$pct" 'BEGIN { for (i = 1; i < ARGC; i++) { split(ARGV[i], c, ",");
    printf "%s%g,%g", (i > 1 ? " " : ""), (c[1] + 0.5) * p / 100 - 0.5, (c[2] + 0.5) * p / 100 - 0.5 } }' "$@"
}
# box X1 Y1 X2 Y2: the corners of a filled rectangle of whole design pixels X1..X2, Y1..Y2.
box() {
  awk -v p="$pct" -v a="$1" -v b="$2" -v c="$3" -v d="$4" \
    'BEGIN { s = p / 100; printf "%g,%g %g,%g", a * s, b * s, (c + 1) * s - 1, (d + 1) * s - 1 }'
}
# band X1 Y1 X2 Y2: a one-pixel line of the fill colour, as drawn at 100 % (a line), scaled (a
# filled rectangle as thick as the scale).
band() { if ((pct == 100)); then echo "line $1,$2 $3,$4"; else echo "rectangle $(box "$1" "$2" "$3" "$4")"; fi; }
# size W H: a canvas size.
size() { echo "$(n "$1")x$(n "$2")"; }
# at X Y: an offset (composite geometry, text offsets).
at() { echo "+$(n "$1")+$(n "$2")"; }

