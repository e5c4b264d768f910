/*
 * Trims over-long text from inside the memo's own textChanged signal, keeping the first
 * tamanhoMaximo_ characters.
 */
#include "U_DBMemoLimitado.h"

#include <QTextCursor>

TDBMemoLimitado::TDBMemoLimitado(int TamanhoMaximo, QWidget* parent)
    : TDBMemoVorstal(parent), tamanhoMaximo_(TamanhoMaximo) {
    connect(this, &QPlainTextEdit::textChanged, this, &TDBMemoLimitado::Limitar);
}

void TDBMemoLimitado::Limitar() {
    const QString texto = toPlainText();
    // A limit of zero or less means no limit.
    if (limitando_ || tamanhoMaximo_ <= 0 || texto.size() <= tamanhoMaximo_)
        return;
    // setPlainText emits textChanged again; the flag makes that nested call return at once.
    limitando_ = true;
    setPlainText(texto.left(tamanhoMaximo_));
    moveCursor(QTextCursor::End);
    limitando_ = false;
}
