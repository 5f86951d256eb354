// A robot description of the stand-in host with one item replaced, for the tests of its refusals:
// item `item` of the description, or item `item` of link description `link` (item 5's entry).
#ifndef VANDRA_TEST_DESCRIPTION_EDITS_H
#define VANDRA_TEST_DESCRIPTION_EDITS_H

#include <utility>

#include "fake_host.h"

namespace vandra_test {

inline fake::Value with_item(fake::Value description, int item, fake::Value value) {
    description.items[item - 1] = std::move(value);
    return description;
}

inline fake::Value with_link_item(fake::Value description, int link, int item, fake::Value value) {
    description.items[4].items[link - 1].items[item - 1] = std::move(value);
    return description;
}

}  // namespace vandra_test

#endif  // VANDRA_TEST_DESCRIPTION_EDITS_H
