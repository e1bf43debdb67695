#!/usr/bin/env bash
# Makes the game's sounds into assets/sounds/ from nothing but sox and espeak-ng:
#
#   tools/make_sounds.sh
#
# Every sound is mono, 22050 Hz, Ogg Vorbis. Needs: sox with Ogg Vorbis support
# (Debian: sox libsox-fmt-all) and espeak-ng. Runs again from scratch each time; sox runs in
# repeatable mode (-R) so the noise-based sounds come out the same on every run.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
out="$here/../assets/sounds"
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

for tool in sox espeak-ng; do
  command -v "$tool" >/dev/null || { echo "make_sounds: $tool is not installed" >&2; exit 1; }
done
sox --help 2>/dev/null | grep -qw vorbis || { echo "make_sounds: this sox cannot write Ogg Vorbis (install libsox-fmt-all)" >&2; exit 1; }

RATE=22050
S() { sox -R -V1 "$@"; }                     # sox, repeatable and quiet
gen() { S -n -r $RATE -c 1 -b 16 "$@"; }     # gen OUT.wav synth ...
ogg() { S "$1" -r $RATE -c 1 -C "${3:-3}" "$out/$2.ogg"; }   # ogg IN.wav NAME [quality]

# Several sine partials mixed to one channel: tones OUT LEN "F1 F2 ..." [EFFECT ...]
tones() {
  local o=$1 len=$2 fs=($3) args=() f
  shift 3
  for f in "${fs[@]}"; do args+=(sine "$f"); done
  S -n -r $RATE -c ${#fs[@]} -b 16 -t sox - synth "$len" "${args[@]}" |
    S -t sox - -c 1 "$o" remix - "$@"
}

# A bell-like note: tone with a quick attack and a long fade. note OUT FREQ LEN [VOLUME]
note() {
  local f=$2 len=$3
  tones "$1" "$len" "$f $(echo "$f * 2" | bc -l) $(echo "$f * 3" | bc -l)" \
    gain -n -3 fade q 0.005 "$len" "$(echo "$len * 0.9" | bc -l)" vol "${4:-0.6}"
}

# ---------------------------------------------------------------- click: a short soft pop
gen "$tmp/click.wav" synth 0.07 sine 900-260 fade q 0.002 0.07 0.06 gain -n -6
ogg "$tmp/click.wav" click

# ---------------------------------------------------------------- whoosh: a band of air going by
gen "$tmp/whoosh_a.wav" synth 0.45 pinknoise band 900 700 fade h 0.2 0.45 0.25
gen "$tmp/whoosh_b.wav" synth 0.45 pinknoise band 2200 1200 fade h 0.3 0.45 0.12
S -m "$tmp/whoosh_a.wav" "$tmp/whoosh_b.wav" "$tmp/whoosh.wav" gain -n -5
ogg "$tmp/whoosh.wav" whoosh

# ---------------------------------------------------------------- coin: a bright two-note chime
note "$tmp/coin1.wav" 1318.5 0.12 0.55
note "$tmp/coin2.wav" 1975.5 0.45 0.6
S "$tmp/coin2.wav" "$tmp/coin2p.wav" pad 0.08 0
S -m "$tmp/coin1.wav" "$tmp/coin2p.wav" "$tmp/coin.wav" gain -n -3
ogg "$tmp/coin.wav" coin

# ---------------------------------------------------------------- sparkle: a high shimmer
i=0
for f in 2637 3136 3520 4186 3520 4699; do
  note "$tmp/sp$i.wav" $f 0.35 0.35
  S "$tmp/sp$i.wav" "$tmp/spp$i.wav" pad "$(echo "$i * 0.06" | bc -l)" 0
  i=$((i + 1))
done
S -m "$tmp"/spp*.wav "$tmp/sparkle_dry.wav" tremolo 18 40
S "$tmp/sparkle_dry.wav" "$tmp/sparkle.wav" reverb 40 50 60 gain -n -4 fade q 0 0.8 0.3 trim 0 0.8
ogg "$tmp/sparkle.wav" sparkle

# ---------------------------------------------------------------- cheer: a happy rising arpeggio
i=0
for f in 523.25 659.25 783.99 1046.5 1318.5; do
  note "$tmp/ch$i.wav" $f 0.3 0.5
  S "$tmp/ch$i.wav" "$tmp/chp$i.wav" pad "$(echo "$i * 0.12" | bc -l)" 0
  i=$((i + 1))
done
for f in 1046.5 1318.5 1568; do            # the final chord rings out
  note "$tmp/chf$f.wav" $f 0.9 0.4
  S "$tmp/chf$f.wav" "$tmp/chpf$f.wav" pad 0.6 0
done
S -m "$tmp"/chp*.wav "$tmp/cheer_dry.wav"
S "$tmp/cheer_dry.wav" "$tmp/cheer.wav" reverb 30 50 50 gain -n -3 fade q 0 1.5 0.3 trim 0 1.5
ogg "$tmp/cheer.wav" cheer

# ---------------------------------------------------------------- well done: a cheerful voice
espeak-ng -v en+f3 -p 70 -s 150 -a 160 "Well done!" -w "$tmp/wd_raw.wav"
S "$tmp/wd_raw.wav" -r $RATE -c 1 "$tmp/wd.wav" highpass 120 reverb 20 40 40 gain -n -1
ogg "$tmp/wd.wav" well_done 4

# ---------------------------------------------------------------- snip: scissors, two tiny clicks
gen "$tmp/snip1.wav" synth 0.018 whitenoise highpass 2500 fade q 0.001 0.018 0.012
gen "$tmp/snip2.wav" synth 0.025 whitenoise highpass 1800 fade q 0.001 0.025 0.018
gen "$tmp/gap.wav" trim 0 0.055
S "$tmp/snip1.wav" "$tmp/gap.wav" "$tmp/snip2.wav" "$tmp/snip.wav" pad 0 0.05 gain -n -3
ogg "$tmp/snip.wav" snip

# ---------------------------------------------------------------- sizzle: a puff of steam
gen "$tmp/sizzle_a.wav" synth 0.8 whitenoise highpass 3000 lowpass 9000 tremolo 37 60 fade q 0.04 0.8 0.5
gen "$tmp/sizzle_b.wav" synth 0.8 pinknoise band 5000 3000 fade q 0.1 0.8 0.6
S -m "$tmp/sizzle_a.wav" "$tmp/sizzle_b.wav" "$tmp/sizzle.wav" gain -n -8
ogg "$tmp/sizzle.wav" sizzle

# ---------------------------------------------------------------- curl: a soft springy wobble
gen "$tmp/curl_a.wav" synth 0.6 sine 480-820 tremolo 9 75 fade q 0.02 0.6 0.25
gen "$tmp/curl_b.wav" synth 0.6 sine 960-1640 tremolo 9 75 fade q 0.02 0.6 0.25 vol 0.25
S -m "$tmp/curl_a.wav" "$tmp/curl_b.wav" "$tmp/curl.wav" gain -n -5
ogg "$tmp/curl.wav" curl

# ---------------------------------------------------------------- trash: a soft thud
gen "$tmp/thud_a.wav" synth 0.3 sine 110-45 fade q 0.003 0.3 0.26
gen "$tmp/thud_b.wav" synth 0.3 brownnoise lowpass 300 fade q 0.002 0.3 0.27 vol 0.6
S -m "$tmp/thud_a.wav" "$tmp/thud_b.wav" "$tmp/trash.wav" gain -n -3
ogg "$tmp/trash.wav" trash

# ---------------------------------------------------------------- pour: a loop of glugging liquid
# Low bubbles rising in pitch, four to a second; the source loops it while a bottle pours.
for i in 0 1 2 3; do
  f0=$((180 + i * 35))
  gen "$tmp/glug$i.wav" synth 0.25 sine "$f0-$((f0 * 2))" fade q 0.01 0.25 0.16 vol 0.8
  gen "$tmp/gluga$i.wav" synth 0.25 brownnoise lowpass 700 fade q 0.01 0.25 0.2 vol 0.35
  S -m "$tmp/glug$i.wav" "$tmp/gluga$i.wav" "$tmp/glugm$i.wav"
done
S "$tmp"/glugm0.wav "$tmp"/glugm2.wav "$tmp"/glugm1.wav "$tmp"/glugm3.wav "$tmp/pour.wav" gain -n -4
ogg "$tmp/pour.wav" pour

# ---------------------------------------------------------------- stir: a loop of a spoon swirling cream
gen "$tmp/stir_a.wav" synth 1.2 pinknoise band 600 400 tremolo 1.6 90 fade q 0.05 1.2 0.05
gen "$tmp/stir_b.wav" synth 1.2 brownnoise lowpass 400 tremolo 3.3 70 vol 0.5
S -m "$tmp/stir_a.wav" "$tmp/stir_b.wav" "$tmp/stir.wav" gain -n -6
ogg "$tmp/stir.wav" stir

# ---------------------------------------------------------------- brush: a soft swish of bristles
gen "$tmp/brush_a.wav" synth 0.5 pinknoise band 2500 1800 fade h 0.12 0.5 0.3
gen "$tmp/brush_b.wav" synth 0.5 whitenoise highpass 4000 fade h 0.08 0.5 0.35 vol 0.3
S -m "$tmp/brush_a.wav" "$tmp/brush_b.wav" "$tmp/brush.wav" gain -n -6
ogg "$tmp/brush.wav" brush

# ---------------------------------------------------------------- cap_pop: a cap popping off
gen "$tmp/cap_pop_a.wav" synth 0.12 sine 300-1400 fade q 0.002 0.12 0.08
gen "$tmp/cap_pop_b.wav" synth 0.05 whitenoise band 1500 900 fade q 0.001 0.05 0.04 vol 0.5
S -m "$tmp/cap_pop_a.wav" "$tmp/cap_pop_b.wav" "$tmp/cap_pop.wav" gain -n -3
ogg "$tmp/cap_pop.wav" cap_pop


# ---------------------------------------------------------------- pop: a soap bubble bursting
# A quick rising "blip" over a tiny wet burst of noise.
gen "$tmp/pop_a.wav" synth 0.09 sine 380-1400 fade q 0.002 0.09 0.07
gen "$tmp/pop_b.wav" synth 0.04 whitenoise band 2400 1600 fade q 0.001 0.04 0.035 vol 0.5
S "$tmp/pop_b.wav" "$tmp/pop_bp.wav" pad 0 0.05
S -m "$tmp/pop_a.wav" "$tmp/pop_bp.wav" "$tmp/pop.wav" gain -n -3
ogg "$tmp/pop.wav" pop

# ---------------------------------------------------------------- laughs: little giggles
laugh() { # laugh NAME VOICE PITCH SPEED TEXT SHIFT
  espeak-ng -v "$2" -p "$3" -s "$4" -a 160 "$5" -w "$tmp/$1_raw.wav"
  S "$tmp/$1_raw.wav" -r $RATE -c 1 "$tmp/$1.wav" pitch "$6" highpass 150 reverb 10 30 30 gain -n -2
  ogg "$tmp/$1.wav" "$1" 4
}
laugh laugh1 en+f4 99 190 "hee hee hee!" 500
laugh laugh2 en+f2 95 210 "hehe hehe!" 600
laugh laugh3 en+f5 99 170 "tee hee!" 450

# ---------------------------------------------------------------- music: a gentle 16 s loop
# 120 beats a minute, 8 bars of 4 beats = exactly 16 s. Each note lives inside its own slot so
# nothing rings past the end, and the loop joins without a click.
BEAT=0.5
hz() { # MIDI note number -> frequency
  echo "440 * e((($1) - 69) * l(2) / 12)" | bc -l
}
track() { # track OUT VOICE VOLUME "note:beats note:beats ..."   (note 0 = rest)
  local outf=$1 voice=$2 vol=$3 parts=() n=0 item m b len
  for item in $4; do
    m=${item%%:*}; b=${item##*:}
    len=$(echo "$b * $BEAT" | bc -l)
    if [ "$m" = 0 ]; then
      gen "$tmp/$outf.$n.wav" trim 0 "$len"
    elif [ "$voice" = bell ]; then
      tones "$tmp/$outf.$n.wav" "$len" "$(hz "$m") $(hz "$m + 12")" \
        gain -n -3 fade q 0.006 "$len" "$(echo "$len * 0.92" | bc -l)" vol "$vol"
    else
      gen "$tmp/$outf.$n.wav" synth "$len" triangle "$(hz "$m")" lowpass 900 \
        gain -n -3 fade q 0.02 "$len" "$(echo "$len * 0.6" | bc -l)" vol "$vol"
    fi
    parts+=("$tmp/$outf.$n.wav")
    n=$((n + 1))
  done
  S "${parts[@]}" "$tmp/$outf.wav"
}
# melody (C major, a little music box tune)
track mel bell 0.5 "72:1 76:1 79:1 76:1 74:1 77:1 81:2 \
                    79:1 76:1 72:1 76:1 74:2 67:2 \
                    72:1 76:1 79:1 84:1 83:1 79:1 81:2 \
                    79:1 77:1 76:1 74:1 72:3 0:1"
# bass, one note per half bar
track bass soft 0.55 "48:2 55:2 53:2 57:2 55:2 52:2 50:2 55:2 48:2 52:2 53:2 57:2 55:2 53:2 48:2 55:2"
# soft off-beat chords
track chord bell 0.18 "0:1 64:1 0:1 64:1 0:1 65:1 0:1 65:1 0:1 64:1 0:1 64:1 0:1 62:1 0:1 62:1 \
                       0:1 64:1 0:1 64:1 0:1 65:1 0:1 65:1 0:1 67:1 0:1 65:1 0:1 64:1 0:1 64:1"
S -m "$tmp/mel.wav" "$tmp/bass.wav" "$tmp/chord.wav" "$tmp/music.wav" gain -n -9 trim 0 16
ogg "$tmp/music.wav" music_loop 2

# ---------------------------------------------------------------- the facial level
# foam: the cleanser's soft squishy bubbles
i=0
for f in 700 950 820 1100; do
  gen "$tmp/fb$i.wav" synth 0.09 sine "$f-$((f / 2))" fade q 0.004 0.09 0.07 vol 0.7
  S "$tmp/fb$i.wav" "$tmp/fbp$i.wav" pad "$(echo "$i * 0.11" | bc -l)" 0
  i=$((i + 1))
done
gen "$tmp/fb_air.wav" synth 0.5 pinknoise band 1800 900 tremolo 14 70 fade q 0.03 0.5 0.3 vol 0.35
S -m "$tmp"/fbp*.wav "$tmp/fb_air.wav" "$tmp/facial_foam.wav" gain -n -4 trim 0 0.5
ogg "$tmp/facial_foam.wav" facial_foam

# wipe: a soft swish of a sponge or a towel over the cheek
gen "$tmp/facial_wipe.wav" synth 0.4 pinknoise band 2000 900 tremolo 5 40 fade h 0.12 0.4 0.22 gain -n -5
ogg "$tmp/facial_wipe.wav" facial_wipe

# brush: a light brushing stroke
gen "$tmp/fbr_a.wav" synth 0.35 whitenoise band 3800 2000 tremolo 26 45 fade q 0.05 0.35 0.2
gen "$tmp/fbr_b.wav" synth 0.35 pinknoise lowpass 1200 fade q 0.05 0.35 0.2 vol 0.4
S -m "$tmp/fbr_a.wav" "$tmp/fbr_b.wav" "$tmp/facial_brush.wav" gain -n -6
ogg "$tmp/facial_brush.wav" facial_brush

# plop: a cucumber slice landing on an eye
gen "$tmp/facial_plop.wav" synth 0.18 sine 520-180 fade q 0.003 0.18 0.15 gain -n -3
ogg "$tmp/facial_plop.wav" facial_plop

# great: a cheerful voice for the finished nose
espeak-ng -v en+f3 -p 75 -s 150 -a 160 "Great job!" -w "$tmp/fg_raw.wav"
S "$tmp/fg_raw.wav" -r $RATE -c 1 "$tmp/fg.wav" highpass 120 reverb 20 40 40 gain -n -1
ogg "$tmp/fg.wav" facial_great 4

echo "sounds written to $out:"
for f in "$out"/*.ogg; do
  printf '  %-16s %6.2f s %7d bytes\n' "$(basename "$f")" "$(soxi -D "$f")" "$(stat -c %s "$f")"
done
