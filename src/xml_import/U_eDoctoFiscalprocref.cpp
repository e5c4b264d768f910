/*
 * Ties a staged document to a process in the taxpayer's register: rows take the document's key,
 * are checked before saving and are loaded by column name. The key is copied at construction and
 * again in AcertarChaveObjetoFilho, so a later change in the document reaches the row.
 * SQLListarFilhos returns the text of InstrucaoListarFilhos, which keeps one source for the list
 * query.
 */
#include "U_eDoctoFiscalprocref.h"

#include "U_ClientDataSet.h"
#include "U_EDoctoFiscalChave.h"
#include "U_EDoctoFiscalLog.h"
#include "U_Field.h"
#include "U_VorstalException.h"

TeDoctoFiscalprocref::TeDoctoFiscalprocref(TConexaoServidor* ConexaoServidor,
                                           TClasseNegocio* ObjetoPai, QObject* parent)
    : TClasseNegocioFilho(ConexaoServidor, ObjetoPai, parent) {
    if (const TEDoctoFiscal* docto = EDoctoFiscalChave::Documento(ObjetoPai))
        EDoctoFiscalChave::Copiar(*docto, *this);
}

TeDoctoFiscalprocref::~TeDoctoFiscalprocref() = default;

void TeDoctoFiscalprocref::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) {
    TClasseNegocioFilho::AcertarChaveObjetoFilho(ObjetoPai);
    if (const TEDoctoFiscal* docto = EDoctoFiscalChave::Documento(ObjetoPai))
        EDoctoFiscalChave::Copiar(*docto, *this);
}

// The text stops at WHERE because Consulta adds the document's key condition on alias epr. Number
// 123 of type '1' with description X is shown as "123 [Judicial] X".
TInstrucaoParametrizada TeDoctoFiscalprocref::InstrucaoListarFilhos() {
    return EDoctoFiscalChave::Consulta(
        QStringLiteral(
            "SELECT concat(pr.num_processo_ref, CASE pr.flg_tipo_processo_ref WHEN '1' THEN "
            "' [Judicial] ' WHEN '2' THEN ' [Administrativo] ' END, pr.des_processo_ref) AS "
            "des_ProcRef, epr.* FROM tab_edocto_fiscal_proc_ref epr INNER JOIN "
            "tab_fprocesso_ref pr ON (pr.cod_fcontribuinte = epr.cod_fcontribuinte AND "
            "pr.idt_processo_ref = epr.idt_processo_ref) WHERE"),
        FObjetoNegocioPai, QStringLiteral("epr"), EDoctoFiscalChave::TFiltroChave::ComSistema);
}

QString TeDoctoFiscalprocref::SQLListarFilhos() {
    return InstrucaoListarFilhos().Literal;
}

void TeDoctoFiscalprocref::EfetuarPreValidacao() {
    if (FTipoOperacao == toExclusao)
        return;
    des_log_msg.clear();
    // The inherited checks run inside the try as well, so their failures also end up in the log
    // instead of reaching the caller.
    try {
        TClasseNegocioFilho::EfetuarPreValidacao();
        if (idt_processo_ref == 0)
            throw EVorstalError(QStringLiteral("O Processo Referenciado deve ser informado!"));
    } catch (const std::exception& e) {
        des_log_msg = EDoctoFiscalLog::Combinar(des_log_msg, EDoctoFiscalLog::Mensagem(e));
    }
}

void TeDoctoFiscalprocref::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocioFilho::DataSetToAtributoFixo(DataSet);
    if (DataSet == nullptr)
        return;
    // A column missing from the dataset leaves its attribute as it was.
    for (const char* c : {"cod_fcontribuinte", "cod_festabelecimento", "cod_fsistema",
                          "cod_fparticipante", "flg_docto_fiscal", "cod_edocto_fiscal",
                          "chv_escrita", "idt_processo_ref", "des_log_msg"})
        if (const TField* f = DataSet->FindField(QLatin1String(c)))
            SetarValorAtributo(QLatin1String(c), f->Value());
}

QString TeDoctoFiscalprocref::MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) {
    (void)DataSet;
    // No insert text is offered for these rows, whatever the dataset holds.
    return QString();
}
