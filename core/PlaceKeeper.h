#pragma once
// A document that has read a place for its view: the view shows it after its initial update.
#include <optional>

#include "core/Place.h"

class PlaceKeeper {
public:
    // The place read last, once; none after a new document or a file that held none.
    virtual std::optional<Place> TakeOpenedPlace() = 0;
    // The tuning of a new document, of a file that held no place and of the place the program
    // starts at: the command line's, if any.
    virtual std::optional<ScalaTuning> NewDocumentTuning() const = 0;

protected:
    ~PlaceKeeper() = default;
};
