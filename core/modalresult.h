#pragma once

// The modal results of the program's dialogs, as the values QDialog::exec() returns: "选择" and "确定" close
// with mrYes, "取消" and "返回" with mrNo, the window's close box with mrCancel; the date picker's OK is mrOk.
namespace ModalResult {
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrYes = 6;
constexpr int mrNo = 7;
} // namespace ModalResult
