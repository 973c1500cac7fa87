#pragma once

// Layout files read into widget trees: panels, pictures, buttons, texts, text fields, page, list and scroll
// views, widgets found by name, and the files' named animations.
#include "engine/ui/ActionManagerEx.h"
#include "engine/ui/ActionObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DragLayout.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Widget.h"
