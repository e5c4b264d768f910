/*
 * Declares the version 001 fields, after the base's own preparation.
 */
#include "U_LayOutNFSDetV001.h"

TLayOutNFSDetV001::TLayOutNFSDetV001(QObject* parent) : TLayOutNFSDet(parent) {}

void TLayOutNFSDetV001::DefinirCampos() {
    TLayoutBase::DefinirCampos();
    AdicionarCamposNFS(vnV001);
}
