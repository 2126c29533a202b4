# Sourced by make-artwork: the game pictures (180 x 116 design pixels), drawn by `games` into
# $out at the scale of scale.sh, with the colours and fonts make-artwork defines.
# An illustration over a name banner.
# card OUT RANK SUIT COLOUR: a 40 x 56 playing card.
card() {
  "$convert" -size "$(size 40 56)" xc:none -fill '#fffdf4' -stroke '#5a4a30' -strokewidth "$(f 1)" \
    -draw "roundrectangle $(pts 0,0 39,55) $(f 4),$(f 4)" -stroke none \
    -font "$sans_bold" -pointsize "$(f 11)" -fill "$4" -gravity northwest -annotate "$(at 3 2)" "$2" \
    -font "$sans" -pointsize "$(f 10)" -annotate "$(at 3 14)" "$3" \
    -pointsize "$(f 26)" -gravity center -annotate "$(at 2 5)" "$3" "$1"
}
# fan OUT CARD...: cards side by side, each turned a little more.
fan() {
  local out_file="$1"; shift
  local args=() angle=-16 x=0
  for c in "$@"; do
    args+=( \( "$c" -background none -rotate "$angle" \) -geometry "$(at "$x" $(( ${angle#-} / 3 )))" -composite )
    angle=$((angle + 16)); x=$((x + 30))
  done
  "$convert" -size "$(size $((x + 40)) 84)" xc:none "${args[@]}" "$out_file"
}
panel() {  # panel NAME BACKGROUND ART ART_X ART_Y OUT
  "$convert" -size "$(size 180 116)" xc:"$2" -seed 3 -attenuate 0.25 +noise Gaussian -blur "0x$(f 0.5)" \
    "$3" -gravity north -geometry "$(at "$4" "$5")" -composite \
    -gravity south -fill "$wood_dark" -draw "rectangle $(box 0 90 179 115)" \
    -fill "$gold_dark" -draw "$(band 0 90 179 90)" -fill "$gold" -draw "$(band 0 91 179 91)" \
    -font "$serif_bold" -pointsize "$(f 16)" -fill '#1a0c02' -annotate "$(at 1 3)" "$1" \
    -fill "$gold_light" -annotate "$(at 0 4)" "$1" \
    -fill none -stroke "$gold" -strokewidth "$(f 2)" -draw "rectangle $(pts 1,1 178,114)" \
    -stroke "$wood_dark" -strokewidth "$(f 1)" -draw "rectangle $(pts 0,0 179,115)" \
    png:- | gif "$6"
}
# board OUT LIGHT DARK: a 4 x 3 corner of a board, 18-pixel squares, seen at a slant.
board() {
  local squares=()
  for row in 0 1 2 3; do for column in 0 1 2 3 4 5 6 7; do
    local colour="$2"; (( (row + column) % 2 )) && colour="$3"
    squares+=(-fill "$colour" -draw "rectangle $(box $((column * 20)) $((row * 20)) $((column * 20 + 19)) $((row * 20 + 19)))")
  done; done
  "$convert" -size "$(size 160 80)" xc:none "${squares[@]}" "$1"
}
# tile OUT DRAWING...: a Mahjongg tile with the drawing on its face.
tile() {
  local out_file="$1"; shift
  "$convert" -size "$(size 30 40)" xc:none -fill '#2e7d5b' -draw "roundrectangle $(box 3 3 29 39) $(f 4),$(f 4)" \
    -fill '#fbf6e4' -stroke '#9a8a60' -strokewidth "$(f 1)" -draw "roundrectangle $(pts 0,0 26,36) $(f 4),$(f 4)" \
    -stroke none "$@" "$out_file"
}
# ball OUT COLOUR NUMBER STRIPE: a pool ball.
ball() {
  local body=(-fill "$2" -draw "circle $(pts 12,12 12,1)")
  [[ "$4" == stripe ]] && body=(-fill '#fbf6e4' -draw "circle $(pts 12,12 12,1)" -fill "$2" -draw "rectangle $(box 2 7 22 17)")
  "$convert" -size "$(size 25 25)" xc:none "${body[@]}" -fill '#fbf6e4' -draw "circle $(pts 12,12 12,7.5)" \
    -font "$sans_bold" -pointsize "$(f 8)" -fill '#15151a' -gravity center -annotate +0+0 "$3" \
    -fill '#ffffffa0' -draw "circle $(pts 8,7 8,5)" "$1"
}

games() {
  local red='#c8102e' black='#15151a'
  card "$work/AH.png" A '♥' "$red"; card "$work/KH.png" K '♥' "$red"; card "$work/QS.png" Q '♠' "$black"
  card "$work/AS.png" A '♠' "$black"; card "$work/KS.png" K '♠' "$black"; card "$work/TS.png" 10 '♠' "$black"
  card "$work/JC.png" J '♣' "$black"; card "$work/JS.png" J '♠' "$black"; card "$work/AC.png" A '♣' "$black"
  card "$work/5D.png" 5 '♦' "$red"; card "$work/JK.png" '★' '♛' '#7a2da0'; card "$work/TD.png" 10 '♦' "$red"
  card "$work/7D.png" 7 '♦' "$red"; card "$work/8D.png" 8 '♦' "$red"; card "$work/9D.png" 9 '♦' "$red"
  card "$work/8C.png" 8 '♣' "$black"; card "$work/8H.png" 8 '♥' "$red"; card "$work/8S.png" 8 '♠' "$black"
  card "$work/5H.png" 5 '♥' "$red"; card "$work/KD.png" K '♦' "$red"

  fan "$work/hearts.png" "$work/QS.png" "$work/KH.png" "$work/AH.png"
  panel Hearts "$felt" "$work/hearts.png" 0 4 "$out/bun_H.gif"
  fan "$work/spades.png" "$work/TS.png" "$work/KS.png" "$work/AS.png"
  panel Spades '#1b4f72' "$work/spades.png" 0 4 "$out/bun_S.gif"
  fan "$work/euchre.png" "$work/AC.png" "$work/JS.png" "$work/JC.png"
  panel Euchre '#6e2c00' "$work/euchre.png" 0 4 "$out/bun_E.gif"
  fan "$work/500.png" "$work/TD.png" "$work/5D.png" "$work/JK.png"
  panel 500 '#4a235a' "$work/500.png" 0 4 "$out/bun_F.gif"
  fan "$work/gin.png" "$work/7D.png" "$work/8D.png" "$work/9D.png"
  panel Gin '#0e6655' "$work/gin.png" 0 4 "$out/bun_G.gif"
  fan "$work/rummy.png" "$work/8C.png" "$work/8H.png" "$work/8S.png"
  panel Rummy '#7b241c' "$work/rummy.png" 0 4 "$out/bun_R.gif"
  fan "$work/blackjack.png" "$work/AS.png" "$work/KH.png"
  "$convert" "$work/blackjack.png" -background none -gravity west -extent "$(size 130 84)" \
    -fill '#b03a2e' -stroke '#f5e6c0' -strokewidth "$(f 2)" -draw "circle $(pts 108,58 124,58)" -stroke none \
    -font "$sans_bold" -pointsize "$(f 13)" -fill '#f5e6c0' -gravity northwest -annotate "$(at 98 51)" 21 "$work/bj.png"
  panel Blackjack '#145a32' "$work/bj.png" 0 4 "$out/bun_J.gif"

  # Solitaire: a tableau of overlapping columns.
  "$convert" -size "$(size 170 84)" xc:none \
    "$work/KS.png" -geometry "$(at 2 0)" -composite \
    "$work/KH.png" -geometry "$(at 44 0)" -composite "$work/QS.png" -geometry "$(at 44 14)" -composite \
    "$work/KD.png" -geometry "$(at 86 0)" -composite "$work/QS.png" -geometry "$(at 86 14)" -composite \
    "$work/TD.png" -geometry "$(at 86 28)" -composite \
    "$work/AH.png" -geometry "$(at 128 0)" -composite "$work/5H.png" -geometry "$(at 128 14)" -composite \
    -crop "$(size 170 84)+0+0" +repage "$work/solitaire.png"
  panel Solitaire '#1e8449' "$work/solitaire.png" 0 4 "$out/bun_O.gif"

  # Cribbage: a pegging board with two rows of holes, pegs in them, and a card.
  local holes=() x
  for x in $(seq 10 8 114); do
    holes+=(-draw "circle $(pts "$x,38" "$x,39.8")" -draw "circle $(pts "$x,54" "$x,55.8")")
  done
  "$convert" -size "$(size 172 84)" xc:none \
    -fill '#a0522d' -stroke '#4a2508' -strokewidth "$(f 1)" -draw "roundrectangle $(pts 1,26 123,66) $(f 8),$(f 8)" \
    -stroke none -fill '#c47a45' -draw "roundrectangle $(box 4 28 120 34) $(f 3),$(f 3)" \
    -fill '#2b1206' "${holes[@]}" \
    -fill '#c8102e' -stroke '#4a0a10' -draw "circle $(pts 42,38 42,42)" -draw "circle $(pts 74,38 74,42)" \
    -fill '#1a48c0' -stroke '#0a1840' -draw "circle $(pts 58,54 58,58)" -draw "circle $(pts 98,54 98,58)" -stroke none \
    \( "$work/5H.png" -background none -rotate 12 \) -geometry "$(at 124 4)" -composite "$work/cribbage.png"
  panel Cribbage '#784212' "$work/cribbage.png" 0 4 "$out/bun_C.gif"

  # Chess: king, queen and knight standing on the board.
  board "$work/chessboard.png" '#f0d9b5' '#b58863'
  "$convert" "$work/chessboard.png" -font "$sans" -pointsize "$(f 46)" -gravity northwest \
    -fill '#ffffff' -stroke '#2a1a0a' -strokewidth "$(f 1.2)" -annotate "$(at 6 14)" '♔' \
    -fill '#20150a' -stroke '#e8d0a0' -annotate "$(at 56 12)" '♛' \
    -fill '#ffffff' -stroke '#2a1a0a' -annotate "$(at 106 16)" '♘' "$work/chess.png"
  panel Chess '#4d3319' "$work/chess.png" 0 6 "$out/bun_Z.gif"

  # Checkers: round red and black men, one crowned.
  board "$work/checkerboard.png" '#d4bc8c' '#2e4a2a'
  local men=() man y
  for man in "1 0 #b0121e" "3 0 #b0121e" "6 1 #1c1c22" "2 1 #b0121e" "5 2 #1c1c22" "7 2 #1c1c22" "0 3 #1c1c22"; do
    set -- $man
    x=$(($1 * 20 + 10)); y=$(($2 * 20 + 10))
    men+=(-fill "$3" -stroke '#e8c060' -strokewidth "$(f 1.5)" -draw "circle $(pts "$x,$y" "$x,$((y + 8))")"
          -fill none -stroke '#ffffff70' -strokewidth "$(f 1)" -draw "circle $(pts "$x,$y" "$x,$((y + 4))")")
  done
  "$convert" "$work/checkerboard.png" "${men[@]}" -stroke none \
    -fill "$gold" -font "$sans_bold" -pointsize "$(f 10)" -gravity northwest -annotate "$(at 65 23)" '♛' \
    "$work/checkers.png"
  panel Checkers '#5b2c1a' "$work/checkers.png" 0 6 "$out/bun_K.gif"

  # Mahjongg: a pyramid of ivory tiles with dots, bamboo and characters.
  tile "$work/dots.png" -fill '#1a48c0' -draw "circle $(pts 8,9 8,12.5)" -draw "circle $(pts 18,27 18,30.5)" \
    -fill '#c8102e' -draw "circle $(pts 13,18 13,21.5)"
  tile "$work/bamboo.png" -fill '#1e8449' -draw "roundrectangle $(box 6 5 9 31) $(f 1),$(f 1)" \
    -draw "roundrectangle $(box 17 5 20 31) $(f 1),$(f 1)" \
    -fill '#c8102e' -draw "roundrectangle $(box 11 5 15 31) $(f 1),$(f 1)"
  tile "$work/dragon.png" -fill '#c8102e' -draw "rectangle $(box 7 10 19 26)" \
    -fill '#fbf6e4' -draw "rectangle $(box 10 13 16 23)" -fill '#c8102e' -draw "rectangle $(box 12 6 14 31)"
  "$convert" -size "$(size 172 84)" xc:none \
    "$work/bamboo.png" -geometry "$(at 12 40)" -composite "$work/dots.png" -geometry "$(at 40 40)" -composite \
    "$work/dragon.png" -geometry "$(at 68 40)" -composite "$work/bamboo.png" -geometry "$(at 96 40)" -composite \
    "$work/dots.png" -geometry "$(at 124 40)" -composite \
    "$work/dots.png" -geometry "$(at 30 20)" -composite "$work/dragon.png" -geometry "$(at 58 20)" -composite \
    "$work/bamboo.png" -geometry "$(at 86 20)" -composite "$work/dragon.png" -geometry "$(at 114 20)" -composite \
    "$work/dragon.png" -geometry "$(at 72 0)" -composite "$work/mahjongg.png"
  panel Mahjongg '#7d3c98' "$work/mahjongg.png" 0 4 "$out/bun_M.gif"

  # Pool: a rack of numbered balls and the cue ball on the cloth, with a cue.
  ball "$work/b1.png" '#f4c20d' 1 solid; ball "$work/b2.png" '#1a48c0' 2 solid; ball "$work/b3.png" '#c8102e' 3 solid
  ball "$work/b8.png" '#15151a' 8 solid; ball "$work/b9.png" '#f4c20d' 9 stripe; ball "$work/b11.png" '#c8102e' 11 stripe
  "$convert" -size "$(size 25 25)" xc:none -fill '#fbf6e4' -stroke '#c0b89a' -strokewidth "$(f 1)" \
    -draw "circle $(pts 12,12 12,1)" -stroke none -fill '#ffffff' -draw "circle $(pts 8,7 8,4)" "$work/cue.png"
  "$convert" -size "$(size 172 84)" xc:none \
    -stroke '#d9b77a' -strokewidth "$(f 5)" -draw "line $(pts 0,80 50,56)" \
    -stroke '#3a2206' -strokewidth "$(f 5)" -draw "line $(pts 0,80 14,73)" \
    -stroke '#f0f0f0' -strokewidth "$(f 4)" -draw "line $(pts 50,56 54,54)" -stroke none \
    "$work/cue.png" -geometry "$(at 58 38)" -composite \
    "$work/b1.png" -geometry "$(at 100 30)" -composite \
    "$work/b2.png" -geometry "$(at 122 18)" -composite "$work/b3.png" -geometry "$(at 122 42)" -composite \
    "$work/b9.png" -geometry "$(at 144 6)" -composite "$work/b8.png" -geometry "$(at 144 30)" -composite \
    "$work/b11.png" -geometry "$(at 144 54)" -composite "$work/pool.png"
  panel Pool '#117a65' "$work/pool.png" 0 4 "$out/bun_P.gif"
}

