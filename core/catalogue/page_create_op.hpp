#pragma once
// `page.create`: a new page (a person, organisation, place, project or wiki page) or a note.
//
//   page.create {type "person", id "person:01k…", title "Ana Novak"}
//     → {id, type "person", slug "ana-novak", title "Ana Novak", folder "folder:wiki-people",
//        handle "ana", tags []}; toast "Created Ana Novak"; nav "#/people/ana-novak"
//   page.create {type "project", id "project:01k…", title "Garden", boundFolderId "folder:01k…"}
//     → the project, and a notes folder bound to it under the Projects notes folder
//
// The folder is the given one, else the type's home folder; each type stays in its own tree
// and people, organisations, places and projects below their home folder. Titles are unique
// (a clash fails `duplicate-title` with a free title as its hint); slugs are unique within the
// type's namespace (notes among all items).
#include "core/records/engine/op_def.hpp"

namespace vemo {

void registerPageCreateOp(OpRegistry& registry);

}  // namespace vemo
