#!/bin/sh
# Three runs over one store file: what a quit saves is there in the next
# run; what a run sets without quitting (as at a crash) is not.
#   store_between_runs.sh TAVI SCRIPTS_DIR STORE_FILE
set -eu
tavi=$1
dir=$2
store=$3
rm -f "$store"
for script in store_save.txt store_crash.txt store_load.txt; do
    "$tavi" --headless --script "$dir/$script" --content "$dir/content" --store "$store" --scene 91
done
