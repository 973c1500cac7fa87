#pragma once

#include <json/json.h>

#include <vector>

#include "engine/base/base.h"

/// A point as [x, y].
inline Json::Value jsonPoint(const engine::Vec2& p)
{
    Json::Value v(Json::arrayValue);
    v.append(p.x);
    v.append(p.y);
    return v;
}

/// A list of points as [[x, y], ...].
inline Json::Value jsonPoints(const std::vector<engine::Vec2>& list)
{
    Json::Value v(Json::arrayValue);
    for (const engine::Vec2& p : list) v.append(jsonPoint(p));
    return v;
}

/// A cell as [column, row].
inline Json::Value jsonCell(int column, int row)
{
    Json::Value v(Json::arrayValue);
    v.append(column);
    v.append(row);
    return v;
}
