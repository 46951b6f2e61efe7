# Sourced by the end-to-end runs that look at the window's first frame: checks a screenshot against
# tests/support/first_frame.tsv, the table the window's own test reads too.
first_frame_table="$(dirname "${BASH_SOURCE[0]}")/../support/first_frame.tsv"

# Prints one line for each expectation of the table that screenshot $1 misses, with the client
# area's top-left corner at $2, $3 in it; with $4 "inside", only those away from the client
# area's right and bottom edges.
first_frame_differences() {
    local shot=$1 left=$2 top=$3 only=${4:-} x y width height colour least where what found
    while IFS=$'\t' read -r x y width height colour least where what; do
        [[ -z $x || $x == '#'* || ($only == inside && $where != inside) ]] && continue
        found=$(convert "$shot" -crop "${width}x$height+$((left + x))+$((top + y))" +repage \
            -fill black +opaque "#$colour" -fill white -opaque "#$colour" \
            -format '%[fx:int(mean*w*h+0.5)]' info:)
        ((found >= least)) || echo "$what: $found pixels of #$colour at $x,$y ${width}x$height"
    done <"$first_frame_table"
}
