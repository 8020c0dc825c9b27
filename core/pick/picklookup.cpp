/*
 * Runs the pick protocol on an already opened dataset. No rows gives the chosen message and NoRow.
 * One row copies at once unless dialogForOneRow is set. More rows run the dialog, and copy happens
 * only on mrYes with rows still present.
 */
#include "picklookup.h"

#include <QDialog>
#include <QWidget>
#include <memory>

#include "core/data/dataset.h"
#include "core/messageservice.h"
#include "core/modalresult.h"

PickResult PickLookup(Dataset *dataset, const std::function<QDialog *()> &dialog, const std::function<void()> &copy,
                      const PickOptions &options)
{
    if (!dataset->hasRows()) {
        switch (options.noRowStyle) {
        case PickOptions::NoRowStyle::Box:
            messages().messageBox(options.noRowMessage, QStringLiteral("软件提示"), MessageService::Icon::None);
            break;
        case PickOptions::NoRowStyle::Plain:
            messages().showMessage(options.noRowMessage);
            break;
        case PickOptions::NoRowStyle::Silent:
            break;
        }
        if (options.noRowFocus)
            options.noRowFocus->setFocus();
        return PickResult::NoRow;
    }
    // Example: two rows run the dialog; one row with dialogForOneRow false goes straight to copy.
    if (dataset->recordCount() > 1 || options.dialogForOneRow) {
        // The dialog is deleted when this block ends, so it is already gone when copy runs.
        const std::unique_ptr<QDialog> picker(dialog());
        // The dialog may have searched again: "选择" on an empty list copies nothing.
        if (picker->exec() != ModalResult::mrYes || !dataset->hasRows())
            return PickResult::NotPicked;
    }
    copy();
    return PickResult::Copied;
}
