/*
 * Sets up the register of IPI legal framings and stamps each new row with the local date and time.
 * The constructor builds the editors and locks the date; ConfigurarFormulario ties the window to
 * its business class, and BB_IncluirClick fills the date after the base has handled the inclusion.
 */
#include "U_CadEquadramentoIPI.h"

#include <QDateTime>
#include <QTime>

#include "U_ClientDataSet.h"
#include "U_DBDateTimeEditVorstal.h"
#include "U_DBEditVorstal.h"
#include "U_EnquadramentoIPI.h"
#include "U_Field.h"

TF_CadEquadramentoIPI::TF_CadEquadramentoIPI(QWidget* parent) : TF_CadTabelaCodigo(parent) {
    setObjectName(QStringLiteral("F_CadEquadramentoIPI"));
    E_Codigo = NovoEdit(QStringLiteral("E_Codigo"), QStringLiteral("COD_FENQ_LEGAL_IPI"),
                        QStringLiteral("&Código"), 3);
    E_Descricao = NovoEdit(QStringLiteral("E_Descricao"), QStringLiteral("DES_ENQ_LEGAL_IPI"),
                           QStringLiteral("&Descrição"));
    DTE_Data = NovaData(QStringLiteral("DTE_Data"), QStringLiteral("DTA_ENQ_LEGAL_IPI"),
                        QStringLiteral("Data de Cadastro"));
    DTE_Data->setEnabled(false);
    FColunasLista = {QStringLiteral("cod_fenq_legal_ipi"), QStringLiteral("des_enq_legal_ipi"),
                     QStringLiteral("dta_enq_legal_ipi")};
    // The date is set here, from the workstation's clock; the focus is never moved.
    FEditData = DTE_Data;
    // The user cannot type the date in any of these modes, so BB_IncluirClick writes to the field
    // and not to the editor.
    FEditsBloqueadosAlteracao = {DTE_Data};
    FEditsBloqueadosGravacao = {DTE_Data};
    FEditsBloqueadosPesquisa = {DTE_Data};
}

void TF_CadEquadramentoIPI::ConfigurarFormulario() {
    TF_CadTabelaCodigo::ConfigurarFormulario();
    ConfigurarTabela(&TEnquadramentoIPI::staticMetaObject,
                     QStringLiteral("Módulo de Cadastro de Enquadramento de IPI"),
                     QStringLiteral("EquadramentoIPI"), QStringLiteral("dta_enq_legal_ipi"),
                     QStringLiteral("EnquadramentoIPI"));
}

void TF_CadEquadramentoIPI::BB_IncluirClick() {
    // The base must go first, since the date belongs in the row it opens.
    TF_CadTabelaCodigo::BB_IncluirClick();
    if (TField* f = CDS_Dados()->FindField(QStringLiteral("DTA_ENQ_LEGAL_IPI"))) {
        QDateTime agora = QDateTime::currentDateTime();
        // Rebuilding the time from hour, minute and second drops the milliseconds: 14:03:27.845
        // becomes 14:03:27.000.
        agora.setTime(QTime(agora.time().hour(), agora.time().minute(), agora.time().second()));
        f->SetAsDateTime(agora);
    }
}
