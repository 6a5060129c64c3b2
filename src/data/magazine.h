#pragma once
// The tables of a run: filled at start-up, then only read.

#include "data/built_in_data.h"
#include "data/built_in_tables.h"
#include "data/catalogue.h"
#include "data/page_store.h"
#include "data/screen_map.h"

namespace mkv::data {

struct Magazine {
    Catalogue catalogue;
    ScreenMap screenMap;
    LabelTable labels;
    InsultTable insults;
    // The article being read; replaced by every article opened.
    PageStore pageStore;
    // One cursor for the whole run: the labels take the first items, the insults the rest.
    BuiltInData builtInData;
};

}  // namespace mkv::data
