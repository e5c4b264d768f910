/*
 * Declares the version 003 fields, after the base's own preparation.
 */
#include "U_LayOutNFSDetV003.h"

TLayOutNFSDetV003::TLayOutNFSDetV003(QObject* parent) : TLayOutNFSDet(parent) {}

void TLayOutNFSDetV003::DefinirCampos() {
    TLayoutBase::DefinirCampos();
    AdicionarCamposNFS(vnV003);
}
