/*
 * Keeps the service items of a document, the rows of tab_edocto_fiscal_item whose
 * cod_ftipo_ativ_item is 9: the listing filters on that value and the validation refuses another.
 * Key fields come from the parent document, part of them at construction and the rest in
 * AcertarChaveObjetoFilho. Validation also writes two tax fields itself before it goes through the
 * mandatory ones, and passes the first failure of its own checks to RegistrarLog. The remaining
 * methods load a row from a DataSet, build its insert for the integration and set how amounts and
 * rates are shown.
 */
#include "U_eDoctoFiscalItemServico.h"

#include "U_ClientDataSet.h"
#include "U_EDoctoFiscal.h"
#include "U_EDoctoFiscalChave.h"
#include "U_EDoctoFiscalSQL.h"
#include "U_Field.h"
#include "U_TextoAscii.h"
#include "U_VorstalException.h"

TeDoctoFiscalItemServico::TeDoctoFiscalItemServico(TConexaoServidor* ConexaoServidor,
                                                   TClasseNegocio* ObjetoPai, QObject* parent)
    : TEDoctoFiscalItemBase(ConexaoServidor, ObjetoPai, parent) {
    // The kind is taken already here, so AcertarChaveObjetoFilho later finds it filled and leaves
    // it: an item built under a document of kind "6" stays "6" there even if the new parent has
    // another kind.
    if (const TEDoctoFiscal* docto = EDoctoFiscalChave::Documento(ObjetoPai)) {
        cod_fcontribuinte = docto->cod_fcontribuinte;
        cod_edocto_fiscal = docto->cod_edocto_fiscal;
        flg_docto_fiscal = docto->flg_docto_fiscal();
        cod_fparticipante = docto->cod_fparticipante;
        Setcnpj_licenca(docto->cnpj_licenca());
    }
}

TeDoctoFiscalItemServico::~TeDoctoFiscalItemServico() = default;

void TeDoctoFiscalItemServico::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) {
    TEDoctoFiscalItemBase::AcertarChaveObjetoFilho(ObjetoPai);
    const TEDoctoFiscal* docto = EDoctoFiscalChave::Documento(ObjetoPai);
    if (docto == nullptr)
        return;
    cod_fcontribuinte = docto->cod_fcontribuinte;
    cod_festabelecimento = docto->cod_festabelecimento;
    cod_fparticipante = docto->cod_fparticipante;
    cod_edocto_fiscal = docto->cod_edocto_fiscal;
    chv_escrita = docto->chv_escrita;
    cod_fsistema = docto->cod_fsistema;
    // The kind is part of the row's key: a row that does not carry one takes the document's.
    if (flg_docto_fiscal.isEmpty())
        flg_docto_fiscal = docto->flg_docto_fiscal();
    Setcnpj_licenca(docto->cnpj_licenca());
}

TInstrucaoParametrizada TeDoctoFiscalItemServico::InstrucaoListarFilhos() {
    // The LEFT JOIN keeps an item whose product is not in the register, with a null des_produto.
    // The last text starts with "and" because it follows the key conditions that Consulta adds
    // after the where.
    return EDoctoFiscalChave::Consulta(
        QStringLiteral("select prd.des_produto, dfi.* from tab_edocto_fiscal_item dfi LEFT JOIN "
                       "tab_fproduto prd ON (prd.cod_fcontribuinte = dfi.cod_fcontribuinte AND "
                       "prd.cod_ftipo_ativ_item = dfi.cod_ftipo_ativ_item AND prd.cod_fproduto = "
                       "dfi.cod_fproduto) where"),
        FObjetoNegocioPai, QStringLiteral("dfi"), EDoctoFiscalChave::TFiltroChave::SemSistema,
        QStringLiteral(" and dfi.COD_FTIPO_ATIV_ITEM = 9"));
}

QString TeDoctoFiscalItemServico::SQLListarFilhos() {
    return InstrucaoListarFilhos().Literal;
}

void TeDoctoFiscalItemServico::EfetuarPreValidacao() {
    // The base check stands outside the try, so an exception it raises reaches the caller and not
    // RegistrarLog.
    TEDoctoFiscalItemBase::EfetuarPreValidacao();
    // Throws, so the first refusal ends the checks. The messages arrive as plain char pointers and
    // need fromUtf8 to keep their accents.
    const auto recusar = [](const char* Mensagem) {
        throw EVorstalError(QString::fromUtf8(Mensagem));
    };
    try {
        // Replaces whatever code the row had, and stays set even when a check below fails.
        cod_fncm = QStringLiteral("77000000");
        // Only kind "6" needs the two natures. The word "Nenhum" counts as not filled, just like
        // blanks, since the values are trimmed first; the comparison is case-sensitive.
        if (flg_docto_fiscal.trimmed() == QLatin1String("6")) {
            const QString natureza = cod_fnat_bc_cred.trimmed();
            if (natureza.isEmpty() || natureza == QLatin1String("Nenhum"))
                recusar("Natureza de Base de Cálculo de Crédito Incorreta!");
            const QString frete = flg_nat_frete.trimmed();
            if (frete.isEmpty() || frete == QLatin1String("Nenhum"))
                recusar("Natureza de Frete Inválida!");
        }
        // Reached only after the kind "6" checks: an item refused there keeps its previous
        // cod_ftipi.
        cod_ftipi = 0;
        if (cod_fcontribuinte.isEmpty())
            recusar("Código do Contribuinte (CNPJ) - Obrigatório(a)!!");
        if (cod_festabelecimento.isEmpty())
            recusar("Código de identificação do estabelecimento - Obrigatório(a)!!");
        if (cod_edocto_fiscal == 0)
            recusar("Número do Documento Fiscal - Obrigatório(a)!!");
        if (flg_docto_fiscal.isEmpty())
            recusar("Tipo Documento Fiscal - Obrigatório(a)!!");
        if (cod_fparticipante.isEmpty())
            recusar("Código de Participante: Cliente/Fornecedor - Obrigatório(a)!!");
        if (cod_edocto_fiscal_item == 0)
            recusar("Número do Item do Documento Fiscal - Obrigatório(a)!!");
        // Must agree with the filter in InstrucaoListarFilhos: an item stored with another type
        // would not appear in the listing.
        if (cod_ftipo_ativ_item != 9)
            recusar("Código Tipo do Item - Inválido(a)!!");
        if (cod_fproduto.isEmpty())
            recusar("Código do Produto ou Serviço - Obrigatório(a)!!");
        if (vlr_item == 0)
            recusar("Valor do Item - Obrigatório(a)!!");
        if (cod_fcst_pis == 0)
            recusar("Código da Situação Tributária do PIS - Obrigatório(a)!!");
        if (cod_fcst_cofins == 0)
            recusar("Código da Situação Tributária do COFINS - Obrigatório(a)!!");
        // The IPI and ICMS codes are texts, unlike the numeric PIS and COFINS ones, so only the
        // exact text "0" is refused: "00" passes.
        if (cod_fcst_ipi == QLatin1String("0"))
            recusar("Código da Situação Tributária do IPI- Obrigatório(a)!!");
        if (cod_fcst_icms == QLatin1String("0"))
            recusar("Código da Situação Tributária do ICMS - Obrigatório(a)!!");
    } catch (const std::exception& e) {
        RegistrarLog(e);
    }
}

void TeDoctoFiscalItemServico::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TEDoctoFiscalItemBase::DataSetToAtributoFixo(DataSet);
    if (DataSet == nullptr)
        return;
    // Columns this loop leaves as the base class set them. Names are compared after toUpper, so an
    // entry added here must be in capitals.
    static const QStringList kNaoCopiados = {
        QStringLiteral("QTD_EMB_EAN"),   QStringLiteral("IVA"),
        QStringLiteral("ALQ_RED_ICMS"),  QStringLiteral("ALQ_RED_ICMS_ST"),
        QStringLiteral("FLG_NAT_FRETE"), QStringLiteral("REPLICANDO")};
    for (int i = 0; i < DataSet->FieldCount(); ++i) {
        const TField* f = DataSet->Fields(i);
        const QString n = f->FieldName().toUpper();
        // The loop follows the DataSet's own columns, so one without a matching attribute has to
        // be skipped.
        if (!kNaoCopiados.contains(n) && AtributoExiste(n))
            SetarValorAtributo(n, f->Value());
    }
}

QString TeDoctoFiscalItemServico::MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) {
    // The tenant comes from this object and not from the DataSet, so the row must have received
    // its document's cnpj_licenca before the call.
    return EDoctoFiscalSQL::Insercao(QStringLiteral("tab_edocto_fiscal_item"),
                                     ColunasInclusaoComuns(), DataSet, cnpj_licenca(),
                                     FConexaoServidor);
}

QString TeDoctoFiscalItemServico::RetornarDescCampo(const QString& NomeCampo) {
    return NomeCampo;
}

void TeDoctoFiscalItemServico::FormatarCampoDataSet(TField* Campo) {
    // The base formats come first, so the ones set below prevail for the columns named here and
    // the others keep theirs.
    TEDoctoFiscalItemBase::FormatarCampoDataSet(Campo);
    if (Campo == nullptr)
        return;
    static const QStringList kValores = {QStringLiteral("VLR_ITEM"),
                                         QStringLiteral("VLR_DESCONTO"),
                                         QStringLiteral("VLR_BASE_CALC_PIS"),
                                         QStringLiteral("VLR_PIS"),
                                         QStringLiteral("VLR_BASE_CALC_COFINS"),
                                         QStringLiteral("VLR_COFINS")};
    static const QString kExibicaoValor = QStringLiteral("#,##0.00");
    static const QString kEdicaoValor = QStringLiteral("0.00");
    static const QString kExibicaoAliquota = QStringLiteral("#,##0.0000");
    static const QString kEdicaoAliquota = QStringLiteral("0.0000");
    // The name in capitals: a name of ASCII characters (all the table's columns) compared as it
    // stands without case, any other through the full case mapping.
    const QString& nome = Campo->FieldName();
    // For an ASCII name such as "vlr_pis" no capitals copy is made: n refers to the name itself
    // and the comparison ignores case. Another name is compared exactly in its capitals form,
    // which is why the lists below hold capitals.
    const bool ascii = TextoAscii(nome);
    const QString maiusculas = ascii ? QString() : nome.toUpper();
    const QString& n = ascii ? nome : maiusculas;
    const Qt::CaseSensitivity caixa = ascii ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // Amounts get two decimals and rates four, with digit grouping only for display: 1234.5 is
    // edited as 1234.50, and a rate of 1.65 as 1.6500.
    if (kValores.contains(n, caixa)) {
        Campo->SetDisplayFormat(kExibicaoValor);
        Campo->SetEditFormat(kEdicaoValor);
    } else if (n.compare(QLatin1String("ALQ_PIS"), caixa) == 0 ||
               n.compare(QLatin1String("ALQ_COFINS"), caixa) == 0) {
        Campo->SetDisplayFormat(kExibicaoAliquota);
        Campo->SetEditFormat(kEdicaoAliquota);
    }
}
