#pragma once
// A document that has read a place for its view: the view shows it after its initial update.
#include <optional>

#include "core/Place.h"

class PlaceKeeper {
public:
    // The place read last, once; none after a new document or a file that held none.
    virtual std::optional<Place> TakeOpenedPlace() = 0;

protected:
    ~PlaceKeeper() = default;
};
