/*
 * Opens the drop-down list through the base class unless estiloSimples_ is set.
 */
#include "U_DBComboEstiloSimples.h"

TDBComboEstiloSimples::TDBComboEstiloSimples(QWidget* parent) : TDBComboBoxVorstal(parent) {}

void TDBComboEstiloSimples::showPopup() {
    if (!estiloSimples_)
        TDBComboBoxVorstal::showPopup();
}
