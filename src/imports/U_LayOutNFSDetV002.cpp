/*
 * Declares the version 002 fields, after the base's own preparation.
 */
#include "U_LayOutNFSDetV002.h"

TLayOutNFSDetV002::TLayOutNFSDetV002(QObject* parent) : TLayOutNFSDet(parent) {}

void TLayOutNFSDetV002::DefinirCampos() {
    TLayoutBase::DefinirCampos();
    AdicionarCamposNFS(vnV002);
}
