#pragma once
// The table packed from host/assets/testdata/page (target vemo_fixture_assets): a small page
// of every kind of file, so the host's tests run without the real page build.
#include "host/assets/asset_table.hpp"

namespace vemo::host {

const AssetTable& fixtureAssets();

}  // namespace vemo::host
