# The scenes the window benchmarks measure, as clicks "X Y COUNT", one group
# a line; sourced by window.sh and wine.sh so that both measure the same.
# Motor: supply at the fastest step, the three coils' fields, the resultant.
moteur_clics="20 20 10
100 290 1
350 130 1
350 450 1
260 290 1"
# Generator: the fastest speed and the three voltmeters; then also the
# rotor's field.
gen_clics="150 480 11
80 376 1
275 90 1
425 402 1"
gen_champ_clics="$gen_clics
260 290 1"
