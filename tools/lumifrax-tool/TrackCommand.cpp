// lumifrax-tool track LEVELFILE N DX DY [KIND]: a level's placed cells and one shot's path, track and aim line,
// as one line of JSON (docs/lumifrax-tool.md). The field stands as the game view places it on a 640x1138
// screen, at rest before the first shot; no window, no field node: only the geometry.
#include <json/json.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "InGame/Bubble.h"
#include "InGame/BubbleMap.h"
#include "InGame/LevelLoader.h"
#include "ToolArgs.h"
#include "ToolCommand.h"
#include "ToolInput.h"
#include "ToolJson.h"
#include "app/FieldStage.h"
#include "services/JsonText.h"

using engine::Rect;
using engine::Vec2;

namespace {
constexpr float R = Bubble::BUBBLE_RADIO;
constexpr float D = Bubble::BUBBLE_DIAMETER;
constexpr float LH = Bubble::LINE_HEIGHT;

const Rect FIELD_RECT = FieldStage::fieldRect();
const Vec2 LAUNCH = FieldStage::launchPoint();

/// The field of one level as the field engine places it: its map, its node position and which graph
/// entries it places. The graph entries themselves stand in for the bubbles in the map's table.
struct PlacedField {
    bool wheel = false;
    int lineWidth = 11;
    Vec2 origin;
    std::unique_ptr<BubbleMap> map;
    std::vector<const GraphData*> placed;
    std::vector<const GraphData*> refused;

    explicit PlacedField(const LevelData& level)
    {
        wheel = level.mode == "wheel";
        lineWidth = wheel ? 21 : 11;
        if (wheel) {
            Vec2 centre(FIELD_RECT.getMidX(), FIELD_RECT.getMaxY() - 4.9f * D);
            origin = centre + Vec2((level.pivotColumn - lineWidth / 2) * D, (lineWidth / 2 - level.pivotRow) * LH);
            map = std::make_unique<BubbleMap>(R, level.pivotColumn, level.pivotRow,
                                              Vec2(BeehiveMap::rowParity(level.pivotRow) ? R : 0, 0));
        } else {
            map = std::make_unique<BubbleMap>(R, 0, 0, Vec2(-R * (lineWidth - 1), -R));
        }
        int rows = 0;
        std::map<std::pair<int, int>, size_t> taken;
        for (const GraphData& g : level.graph) {
            if (g.row < 0 || g.row >= LevelData::MAX_ROWS || g.column < 0 || g.column >= rowWidth(g.row)) {
                refused.push_back(&g);
                continue;
            }
            // A later bubble in the same cell takes it over, as on the field's grid.
            auto [at, fresh] = taken.emplace(std::make_pair(g.column, g.row), placed.size());
            if (fresh) placed.push_back(&g);
            else placed[at->second] = &g;
            map->setCell(g.column, g.row, bubbleOf(&g));
            rows = std::max(rows, g.row + 1);
        }
        if (!wheel) origin = Vec2(FIELD_RECT.getMidX(), GameBase::restY(FIELD_RECT, rows));
    }

    int rowWidth(int row) const { return wheel ? lineWidth : lineWidth - BeehiveMap::rowParity(row); }
    static Bubble* bubbleOf(const GraphData* g) { return reinterpret_cast<Bubble*>(const_cast<GraphData*>(g)); }
    static const GraphData* entryOf(Bubble* b) { return reinterpret_cast<const GraphData*>(b); }

    /// The field's path for a shot (or an aim line) of a kind, in the field's coordinates; false when cut.
    bool path(bool aimOnly, int kind, const Vec2& direction, std::vector<Vec2>& out) const
    {
        float top = FIELD_RECT.getMaxY() - R;
        if (!aimOnly && kind != Bubble::bubble_fireball && !wheel) top = origin.y - R;
        bool complete = BubbleMap::get_line_sections(LAUNCH, direction, GameBase::pathRect(FIELD_RECT, LAUNCH, top),
                                                     GameBase::pathWalls(kind, wheel),
                                                     aimOnly ? GameBase::AIM_SECTIONS : 0, out);
        for (Vec2& p : out) p -= origin;
        return complete;
    }
};

Json::Value bubbles(std::vector<const GraphData*> list)
{
    std::sort(list.begin(), list.end(), [](const GraphData* a, const GraphData* b) {
        return a->row != b->row ? a->row < b->row : a->column < b->column;
    });
    Json::Value v(Json::arrayValue);
    for (const GraphData* g : list) {
        Json::Value e = jsonCell(g->column, g->row);
        e.append(g->kind);
        e.append(g->color);
        v.append(e);
    }
    return v;
}

int runTrack(const std::vector<std::string>& args)
{
    int n = 0, kind = Bubble::bubble_normal;
    Vec2 direction;
    if ((args.size() != 4 && args.size() != 5) || !parseInt(args[1], n) || !parseNumber(args[2], direction.x) ||
        !parseNumber(args[3], direction.y) || (args.size() == 5 && !parseInt(args[4], kind))) {
        std::fprintf(stderr, "usage: lumifrax-tool track LEVELFILE N DX DY [KIND]\n");
        return 2;
    }
    std::string text, error;
    Json::Value parsed;
    if (!readInputFile(args[0], text, error) || !JsonText::parse(text, parsed, error)) {
        std::fprintf(stderr, "lumifrax-tool track: cannot read %s: %s\n", args[0].c_str(), error.c_str());
        return 1;
    }
    std::unique_ptr<LevelData> level = LevelLoader::fromText(text, n);
    PlacedField field(*level);

    Json::Value out(Json::objectValue);
    out["level"] = n;
    out["mode"] = level->mode;
    out["lineWidth"] = field.lineWidth;
    Json::Value rect(Json::arrayValue);
    for (float v : {FIELD_RECT.getMinX(), FIELD_RECT.getMinY(), FIELD_RECT.size.width, FIELD_RECT.size.height})
        rect.append(v);
    out["field"]["rect"] = rect;
    out["field"]["launch"] = jsonPoint(LAUNCH);
    out["field"]["origin"] = jsonPoint(field.origin);
    out["pivot"] = jsonCell(level->pivotColumn, level->pivotRow);
    out["cells"] = bubbles(field.placed);
    out["refused"] = bubbles(field.refused);
    Json::Value groups(Json::arrayValue);
    for (const GroupData& g : level->groups) {
        Json::Value e = jsonCell(g.column, g.row);
        e.append(g.shape);
        groups.append(e);
    }
    out["groups"] = groups;
    out["direction"] = jsonPoint(direction);
    out["kind"] = kind;

    std::vector<Vec2> path;
    out["pathComplete"] = field.path(false, kind, direction, path);
    out["path"] = jsonPoints(path);
    BubbleMap::ShootTrack track;
    Json::Value cellAtRest = Json::nullValue;
    if (field.map->get_shoot_track(path, Bubble::COLLISON_RADIO, field.lineWidth, track)) {
        out["track"]["points"] = jsonPoints(track.points);
        const GraphData* hit = PlacedField::entryOf(track.hit);
        out["track"]["hit"] = hit ? jsonCell(hit->column, hit->row) : Json::Value(Json::nullValue);
        out["track"]["column"] = track.column;
        out["track"]["row"] = track.row;
        // A shot that touched nothing leaves the field, unless a standard field's roof catches it.
        bool rests = track.hit || (!field.wheel && track.row == 0);
        if (rests && track.row >= 0) cellAtRest = jsonCell(track.column, track.row);
    } else {
        out["track"] = Json::nullValue;
    }
    out["cell"] = cellAtRest;

    std::vector<Vec2> aimPath, aim;
    out["aim"]["complete"] = field.path(true, kind, direction, aimPath);
    field.map->get_aim_line(aimPath, Bubble::COLLISON_RADIO, aim);
    for (Vec2& p : aim) p = p + field.origin - LAUNCH;
    out["aim"]["points"] = jsonPoints(aim);

    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    writer["precision"] = 9;
    writer["precisionType"] = "significant";
    std::cout << Json::writeString(writer, out) << "\n";
    return 0;
}
} // namespace

LUMIFRAX_TOOL_COMMAND(track, "track LEVELFILE N DX DY [KIND]", runTrack);
