#pragma once

// What the PIS/COFINS adjustment suites share: cleaning their tables, an adjustment ready for
// saving through the class, and driving the modal detail editor of the adjustment window.

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

#include "EditorFilhoTeste.h"
#include "TesteAjustes.h"
#include "U_CadContribCredAjApurDet.h"
#include "U_ClientDataSet.h"
#include "U_ContribCredAjApur.h"
#include "U_Field.h"
#include "U_ListaFilhos.h"

namespace TesteAjustesContribuicoes {

using TesteAjustes::kContribuinte;
using TesteAjustes::kLicenca;

inline QString SQLLimparContribuicoes() {
    return QStringLiteral(
        "DELETE FROM tab_fcontrib_cred_aj_apur_det; DELETE FROM tab_fcontrib_cred_aj_apur; "
        "DELETE FROM tab_fcontribuicoes_recto; DELETE FROM tab_tipo_receita_pis; "
        "DELETE FROM tab_tipo_receita_cofins; DELETE FROM tab_fccontrib_apur_det; DELETE FROM "
        "tab_fccontrib_apur");
}

// A contribution adjustment (type "0", increase, code "01", nature 1) of 15/03/2024 with its
// number from the sequence, the totals left to the caller.
inline TNegocioPtr<TContribCredAjApur> Ajuste(TConexaoServidor* c) {
    auto a = TClasseNegocio::Novo<TContribCredAjApur>(c);
    a->SetFlgControlaTransacao(true);
    a->Setcnpj_licenca(kLicenca);
    a->cod_fcontribuinte = kContribuinte;
    a->num_fcontrib_cred_aj_apur = a->PegarProximoSequencial();
    a->flg_tipo_aj = QStringLiteral("0");
    a->flg_ind_aj = QStringLiteral("1");
    a->dta_aj = TDateTime::FromQDate(QDate(2024, 3, 15));
    a->cod_fcontrib_cred_aj = QStringLiteral("01");
    a->cod_fnat_cont_rec = 1;
    return a;
}

// A posted detail row of the adjustment's list.
inline void Detalhe(TListaFilhos* Lista, double Pis, double Cofins) {
    Lista->IncluirFilho();
    TClientDataSet* ds = Lista->DataSetControle();
    ds->FieldByName(QStringLiteral("COD_FCST_PIS"))->SetAsInteger(1);
    ds->FieldByName(QStringLiteral("VLR_PIS"))->SetAsFloat(Pis);
    ds->FieldByName(QStringLiteral("COD_FCST_COFINS"))->SetAsInteger(1);
    ds->FieldByName(QStringLiteral("VLR_COFINS"))->SetAsFloat(Cofins);
    ds->Post();
}

// Runs Acao on the detail editor that Abrir shows modally; false when none was shown.
inline bool NoEditor(const std::function<void(TF_CadContribCredAjApurDet*)>& Acao,
                     const std::function<void()>& Abrir) {
    return EditorFilhoTeste::NoEditor<TF_CadContribCredAjApurDet>(Acao, Abrir);
}

inline TField* CampoEditor(TF_CadContribCredAjApurDet* Editor, const char* Nome) {
    return Editor->DataSetFilho()->FieldByName(QString::fromLatin1(Nome));
}

}  // namespace TesteAjustesContribuicoes
