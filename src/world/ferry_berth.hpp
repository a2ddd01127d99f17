#pragma once
// The barrier around an island grows over the ferry while the ferry lies
// docked at that island, so that Tavi walks on and off it there and nowhere
// else. On a rim tile map (tagged "Tiles", its outline the barrier): the
// cells of its grid that lie wholly on the ferry's deck at this dock are
// added while the ferry is docked here and taken away when it leaves.

#include "world/island_mover.hpp"

#include "platform/component.hpp"
#include "platform/ref.hpp"
#include "platform/tilemap.hpp"

#include <memory>
#include <vector>

namespace tavi {

class FerryBerth : public Component {
public:
    Ref<IslandMover> ferry;
    CurrentIsland dock = CurrentIsland::BOTTOM;

    // The cells the berth adds, found on the first frame.
    const std::vector<CellPos>& berthCells() const { return berth_; }
    bool ferryDocked() const { return placed_; }

protected:
    void start() override;
    void update() override;
    void validate(SceneCheck& check) const override;

private:
    Tilemap* rim_ = nullptr;
    std::shared_ptr<const Tile> tile_;
    std::vector<CellPos> berth_;
    bool placed_ = false;
};

} // namespace tavi
