#pragma once
// A regular grid laid over a rectangle, and the walk of a segment through its
// cells. Points outside the rectangle belong to the nearest border cell.

#include "platform/physics/geometry.hpp"

#include <cmath>
#include <limits>

namespace tavi::geom {

struct GridFrame {
    struct Cell {
        int row, col;
        // Past this t the segment has left the cell for cells visited later.
        float tExit;
    };

    Vec2 origin;
    float cellW = 1, cellH = 1;
    int cols = 0, rows = 0;

    GridFrame() = default;
    GridFrame(Vec2 origin_, float cellW_, float cellH_, int cols_, int rows_)
        : origin(origin_), cellW(cellW_), cellH(cellH_), cols(cols_), rows(rows_),
          perW(1 / cellW_), perH(1 / cellH_) {}

    bool empty() const { return cols == 0; }
    int index(int row, int col) const { return row * cols + col; }
    int cellCount() const { return cols * rows; }
    Aabb area() const {
        return {origin,
                {origin.x + cellW * static_cast<float>(cols),
                 origin.y + cellH * static_cast<float>(rows)}};
    }
    // By a product rather than a quotient: a cast takes a few of these a
    // row. Still monotonic, which is all that filing and walking rely on.
    int rowOf(float y) const { return clampTo((y - origin.y) * perH, rows); }
    int colOf(float x) const { return clampTo((x - origin.x) * perW, cols); }

    // A run of cells of one row the walk passes, from colFirst to colLast in
    // the direction of travel.
    struct Row {
        int row, colFirst, colLast;
        // Past this t the segment has left the row for rows visited later.
        float tExit;
    };

    // Calls f(row) for the runs of cells within margin of a + t * (b - a),
    // t in [0, 1], row by row in the direction of travel, so that every
    // point before a row's tExit lies in a row already visited; stops when f
    // returns true.
    template <class F> void walkRows(Vec2 a, Vec2 b, float margin, F&& f) const {
        constexpr float kInf = std::numeric_limits<float>::infinity();
        if (cols == 1 && rows == 1) {
            f(Row{0, 0, 0, kInf});
            return;
        }
        const Vec2 d = b - a;
        float ts = 0, te = 1;
        // Inside the grid, as most are, the cast keeps all of [0, 1].
        const Aabb walkable = area().expanded(margin);
        if (!(walkable.contains(a) && walkable.contains(b)) && !walkable.clipCast(a, d, ts, te))
            return;
        const float invY = d.y != 0 ? 1 / d.y : 0;

        const float yStart = a.y + d.y * ts, yEnd = a.y + d.y * te;
        const bool up = d.y >= 0, right = d.x >= 0;
        const int rowFirst = rowOf(up ? yStart - margin : yStart + margin);
        const int rowLast = rowOf(up ? yEnd + margin : yEnd - margin);
        for (int row = rowFirst;; row += up ? 1 : -1) {
            const float y0 = origin.y + cellH * static_cast<float>(row), y1 = y0 + cellH;
            float tl = ts, th = te;
            if (d.y != 0) {
                float tA = (y0 - margin - a.y) * invY, tB = (y1 + margin - a.y) * invY;
                if (tA > tB) std::swap(tA, tB);
                tl = std::max(tl, tA);
                th = std::min(th, tB);
            }
            const float rowExit = d.y > 0 ? (y1 - a.y) * invY : d.y < 0 ? (y0 - a.y) * invY : kInf;
            if (tl <= th) {
                const float xa = a.x + d.x * tl, xb = a.x + d.x * th;
                const float lo = std::min(xa, xb) - margin, hi = std::max(xa, xb) + margin;
                if (f(Row{row, colOf(right ? lo : hi), colOf(right ? hi : lo), rowExit})) return;
            }
            if (row == rowLast) break;
        }
    }

    // The same walk cell by cell in the direction of travel, so that every
    // point before a cell's tExit lies in a cell already visited.
    template <class F> void walk(Vec2 a, Vec2 b, float margin, F&& f) const {
        constexpr float kInf = std::numeric_limits<float>::infinity();
        const float dx = b.x - a.x, invX = dx != 0 ? 1 / dx : 0;
        walkRows(a, b, margin, [&](const Row& r) {
            for (int col = r.colFirst;; col += dx >= 0 ? 1 : -1) {
                const float x0 = origin.x + cellW * static_cast<float>(col), x1 = x0 + cellW;
                const float colExit = dx > 0 ? (x1 - a.x) * invX : dx < 0 ? (x0 - a.x) * invX : kInf;
                if (f(Cell{r.row, col, std::min(r.tExit, colExit)})) return true;
                if (col == r.colLast) return false;
            }
        });
    }

private:
    float perW = 1, perH = 1;

    // The cell holding a position given in cells, clamped to [0, count);
    // NaN lands in cell 0 too. Truncating is flooring here: anything
    // negative lands in cell 0 anyway.
    static int clampTo(float cells, int count) {
        return cells >= 0 ? static_cast<int>(std::min(cells, static_cast<float>(count - 1))) : 0;
    }
};

} // namespace tavi::geom
