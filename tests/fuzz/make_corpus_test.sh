#!/usr/bin/env bash
# Makes the fuzz corpora afresh in a copy of the tree, with a reproducer added by hand as after a
# crash: every reproducer must come out as it went in, and every seed the committed corpora hold
# must be made again.
#
#     make_corpus_test.sh SOURCE_DIR
set -euo pipefail
source=$1
source "$source/scripts/cleanup.sh"
source "$source/scripts/poll.sh"

tree=$(mktemp -d)
on_exit rm -rf "$tree"
mkdir -p "$tree/resources"
cp -r "$source/fuzz" "$source/scripts" "$tree/"
cp -r "$source/resources/pictures" "$tree/resources/"
printf 'a crash found by hand' >"$tree/fuzz/reproducers/jpeg/added_by_hand"
cp -r "$tree/fuzz/reproducers" "$tree/reproducers_before"

bash "$tree/fuzz/make_corpus.sh" || fail "make_corpus.sh failed"
diff -r "$tree/reproducers_before" "$tree/fuzz/reproducers" ||
    fail "make_corpus.sh changed the reproducers"
diff <(cd "$source/fuzz/corpus" && find . -type f | sort) \
    <(cd "$tree/fuzz/corpus" && find . -type f | sort) ||
    fail "the corpora made afresh hold other seeds than the committed ones"
echo "PASS: the reproducers, one added by hand among them, kept; every seed made again"
