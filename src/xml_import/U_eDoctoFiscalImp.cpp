/*
 * Keeps an import declaration row tied to its document, checks it, numbers it and reads it back
 * from a DataSet. The constructor sets only part of the key; AcertarChaveObjetoFilho completes it
 * and has to run before the row can be stored under its document. A failed check is kept as text
 * in des_log_msg, and AntesDeGravar numbers a new row without looking at that result.
 */
#include "U_eDoctoFiscalImp.h"

#include "U_ClientDataSet.h"
#include "U_EDoctoFiscalChave.h"
#include "U_EDoctoFiscalLog.h"
#include "U_Field.h"
#include "U_VorstalException.h"

TeDoctoFiscalImp::TeDoctoFiscalImp(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                   QObject* parent)
    : TClasseNegocioFilho(ConexaoServidor, ObjetoPai, parent) {
    // The kind is not taken here: a value set now would count as the row's own in
    // AcertarChaveObjetoFilho and would survive a change of document.
    if (const TEDoctoFiscal* docto = EDoctoFiscalChave::Documento(ObjetoPai)) {
        cod_edocto_fiscal = docto->cod_edocto_fiscal;
        cod_fcontribuinte = docto->cod_fcontribuinte;
        Setcnpj_licenca(docto->cnpj_licenca());
    }
}

TeDoctoFiscalImp::~TeDoctoFiscalImp() = default;

void TeDoctoFiscalImp::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) {
    TClasseNegocioFilho::AcertarChaveObjetoFilho(ObjetoPai);
    const TEDoctoFiscal* docto = EDoctoFiscalChave::Documento(ObjetoPai);
    if (docto == nullptr)
        return;
    // Copiar overwrites the kind, so the row's value is set aside first. A row with "2" under a
    // document with "1" ends with "2"; a row with no kind ends with "1".
    const QString tipo = flg_docto_fiscal;
    EDoctoFiscalChave::Copiar(*docto, *this);
    // The kind is part of the row's key: a row that carries its own keeps it.
    if (!tipo.isEmpty())
        flg_docto_fiscal = tipo;
}

TInstrucaoParametrizada TeDoctoFiscalImp::InstrucaoListarFilhos() {
    // A kind other than '0' or '1' is still listed, with a null description.
    return EDoctoFiscalChave::Consulta(
        QStringLiteral(
            "SELECT imp.*, CASE imp.flg_doc_imp WHEN '0' THEN '0 - Declaração de Importação' "
            "WHEN '1' THEN '1 - Declaração Simplificado de Importação' ELSE NULL END AS "
            "des_doc_imp FROM tab_edocto_fiscal_imp imp WHERE"),
        FObjetoNegocioPai, QStringLiteral("imp"), EDoctoFiscalChave::TFiltroChave::ComSistema,
        QStringLiteral(" ORDER BY imp.num_seq_linha"));
}

QString TeDoctoFiscalImp::SQLListarFilhos() {
    return InstrucaoListarFilhos().Literal;
}

void TeDoctoFiscalImp::EfetuarPreValidacao() {
    if (FTipoOperacao == toExclusao)
        return;
    des_log_msg.clear();
    try {
        TClasseNegocioFilho::EfetuarPreValidacao();
        if (flg_doc_imp.isEmpty())
            throw EVorstalError(
                QStringLiteral("O Documento de importação deve ser ser informado!"));
        if (num_doc_imp.isEmpty())
            throw EVorstalError(
                QStringLiteral("O Número do Documento de importação deve ser ser informado!"));
        // Zero passes and only a negative amount fails. Checking stops at the first failure: a row
        // without number and with PIS -1 reports just the number.
        if (vlr_pis_imp < 0)
            throw EVorstalError(QStringLiteral("O Valor do PIS deve ser maior ou igual a Zero!"));
        if (vlr_cofins_imp < 0)
            throw EVorstalError(
                QStringLiteral("O Valor do COFINS deve ser maior ou igual a Zero!"));
        if (num_acdraw.isEmpty())
            throw EVorstalError(QStringLiteral(
                "O Número do Ato Concessório do Regime Drawback deve ser informado!"));
    } catch (const std::exception& e) {
        des_log_msg = EDoctoFiscalLog::Mensagem(e);
    }
}

void TeDoctoFiscalImp::AntesDeGravar() {
    TClasseNegocioFilho::AntesDeGravar();
    // Only a new row still at 0 draws a number here: one that arrives with 15 keeps it, and an
    // update draws none.
    if (FTipoOperacao == toInclusao && num_seq_linha == 0)
        num_seq_linha = PegarProximoSequencial();
}

void TeDoctoFiscalImp::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocioFilho::DataSetToAtributoFixo(DataSet);
    if (DataSet == nullptr)
        return;
    // The two amounts are missing from this list because they are read below through AsCurrency.
    for (const char* c :
         {"cod_fcontribuinte", "cod_festabelecimento", "cod_edocto_fiscal", "flg_docto_fiscal",
          "cod_fparticipante", "flg_doc_imp", "num_doc_imp", "num_acdraw", "flg_status_reg",
          "cod_fsistema", "chv_escrita", "des_log_msg", "num_seq_linha"})
        if (const TField* f = DataSet->FindField(QLatin1String(c)))
            SetarValorAtributo(QLatin1String(c), f->Value());
    // Amounts as currency values.
    if (const TField* f = DataSet->FindField(QStringLiteral("vlr_pis_imp")))
        vlr_pis_imp = f->AsCurrency().ToDouble();
    if (const TField* f = DataSet->FindField(QStringLiteral("vlr_cofins_imp")))
        vlr_cofins_imp = f->AsCurrency().ToDouble();
}

QString TeDoctoFiscalImp::MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) {
    (void)DataSet;
    return QString();
}
