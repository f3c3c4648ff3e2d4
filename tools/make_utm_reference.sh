#!/bin/sh
# Writes tests/data/geodesy/utm_reference.txt: exact transverse Mercator (UTM) positions computed by
# PROJ's cs2cs (Debian package proj-bin) for the ellipsoids of the program's datum table, to check
# LatLongToUtm and UtmToLatLong against. Each ellipsoid is given by the program's own semi-axes and
# scale factor, not by PROJ's named ellipsoids, so that only the projection differs.
# Usage: tools/make_utm_reference.sh [output file]
set -eu
export LC_ALL=C
out=${1:-$(dirname "$0")/../tests/data/geodesy/utm_reference.txt}

# name (as the program matches it), a, b, k0
datums='WGS84 6378137.0 6356752.31424518 0.9996
NAD83 6378137.0 6356752.31414036 0.9996
NAD27 6378206.4 6356583.8 0.9996
OSGB36 6377563.396 6356256.909 0.9996012717'
lats='-80 -67.5 -52.25 -40.3 -23.7 -10.1 -0.5 0 0.5 12.3 33.3 45 52.1 64.8 75.5 84'
offsets='-3 -2.5 -1.7 -1 -0.3 0 0.4 1 2 2.6 3'
zones='18 31 1 60'

tmp=$(mktemp)
trap 'rm -f "$tmp"' EXIT
{
    echo "# Made by tools/make_utm_reference.sh with $(cs2cs 2>&1 | head -n 1)"
    echo "# datum name a b k0: the ellipsoid (m) and scale factor each name was projected with"
    echo "$datums" | while read -r name a b k0; do
        echo "datum $name $a $b $k0"
    done
    echo "# datum zone longitude latitude easting northing (m; northing with 10000000 added south of the equator)"
    echo "$datums" | while read -r name a b k0; do
        i=0
        for lat in $lats; do
            set -- $zones
            shift $((i % $#))
            zone=$1
            i=$((i + 1))
            lon0=$((6 * zone - 183))
            y0=0
            case $lat in -*) y0=10000000 ;; esac
            : >"$tmp"
            for dl in $offsets; do
                lon=$(awk -v c="$lon0" -v d="$dl" 'BEGIN { printf "%.4f", c + d }')
                echo "$lon $lat $name $zone $lon $lat" >>"$tmp"
            done
            cs2cs -f %.6f +proj=longlat +a="$a" +b="$b" +to \
                +proj=tmerc +lat_0=0 +lon_0="$lon0" +k_0="$k0" +x_0=500000 +y_0="$y0" +a="$a" +b="$b" <"$tmp" |
                awk '{ printf "%s %s %s %s %s %s\n", $4, $5, $6, $7, $1, $2 }'
        done
    done
} >"$out"
