#pragma once
#include "App/Config/TableRecord.h"

namespace cfg {

// What the registry needs of every table class.
class TableBase {
public:
    virtual ~TableBase() = default;
    virtual void Resolve(const Tables& tables) = 0;
    virtual void TranslateText(const Translator& translator) = 0;
};

}  // namespace cfg
