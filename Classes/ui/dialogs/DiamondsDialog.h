#pragma once

#include <functional>

#include "ui/dialogs/ShopDialog.h"

/// The diamond offer: one pack of diamonds, chosen by the offer number, granted by its confirm button. Opened by
/// the top bars and by every dialog short of diamonds.
class DiamondsDialog : public ShopDialog {
public:
    /// The packs on sale, in diamonds.
    static constexpr int PACKS[6] = {20, 60, 120, 240, 360, 600};

    /// An offer; with lowDiamondNote a note says diamonds ran short.
    static DiamondsDialog* create(bool lowDiamondNote, int offer);
    /// The diamonds the offer number shows (240 for an offer with no pack of its own).
    static int packFor(int offer);
    /// The picture of a pack of that many diamonds.
    static std::string packPicture(int diamonds);

    /// Run once after the pack was added, before the dialog closes (another dialog completes its purchase).
    void setSuccessCallback(std::function<void()> callback) { success_ = std::move(callback); }
    /// Adds the pack, marks that diamonds were bought, runs the success callback and closes; once only.
    void buy();
    int getDiamonds() const { return diamonds_; }

protected:
    DiamondsDialog(bool lowDiamondNote, int offer)
        : ShopDialog("ui/getdiamonds.json", "daikai"), lowNote_(lowDiamondNote), diamonds_(packFor(offer))
    {
    }
    bool init() override;
    friend class LayoutDialog;

private:
    bool lowNote_;
    int diamonds_;
    std::function<void()> success_;
};
