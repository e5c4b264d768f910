/*
 * Loads, checks and lists the rows that give a taxpayer's product its service code in a
 * municipality, and works out the municipality of an imported invoice line. For the latter,
 * PegarMunicipioServico has PegarTipoEmitente compare the licence's CNPJ with both parties, picks
 * one city name and hands it to PegarCodigoMunicipioServico, which asks TMunicipio. The list query
 * filters by the object's own key fields, so these must be filled before it is built.
 */
#include "U_PRODUTO_SERVICO.h"

#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_Municipio.h"
#include "U_VorstalException.h"

TProduto_Servico::TProduto_Servico(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocioEscrita(ConexaoServidor, parent) {}

TProduto_Servico::~TProduto_Servico() = default;

void TProduto_Servico::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocioEscrita::DataSetToAtributoFixo(DataSet);
    // Without a dataset the attributes keep the values they had.
    if (!DataSet)
        return;
    cod_fcontribuinte = DataSet->FieldByName(QStringLiteral("cod_fcontribuinte"))->AsString();
    cod_fmunicipio = DataSet->FieldByName(QStringLiteral("cod_fmunicipio"))->AsInteger();
    cod_fproduto = DataSet->FieldByName(QStringLiteral("cod_fproduto"))->AsString();
    cod_fservico = DataSet->FieldByName(QStringLiteral("cod_fservico"))->AsString();
    cod_fitem_lei = DataSet->FieldByName(QStringLiteral("cod_fitem_lei"))->AsString();
}

// The first failed check throws, so the user gets one message at a time. Zero is the unset
// municipality, and a product or service code of blanks counts as missing. The law item is not
// checked and may stay empty.
void TProduto_Servico::EfetuarPreValidacao() {
    TClasseNegocioEscrita::EfetuarPreValidacao();
    if (cod_fcontribuinte.isEmpty())
        throw EVorstalError(QStringLiteral("Código de contribuinte inválido!"));
    if (cod_fmunicipio == 0)
        throw EVorstalError(QStringLiteral("Código de município inválido!"));
    if (cod_fproduto.trimmed().isEmpty())
        throw EVorstalError(QStringLiteral("Código de produto inválido!"));
    if (cod_fservico.trimmed().isEmpty())
        throw EVorstalError(QStringLiteral("Código de serviço inválido!"));
}

QString TProduto_Servico::RetornarDescCampo(const QString& NomeCampo) {
    const QString n = NomeCampo.toUpper();
    if (n == QLatin1String("COD_FCONTRIBUINTE"))
        return QStringLiteral("Cód. Contribuinte");
    if (n == QLatin1String("COD_FMUNICIPIO"))
        return QStringLiteral("Cód. Município");
    if (n == QLatin1String("COD_FPRODUTO"))
        return QStringLiteral("Cód. Produto");
    if (n == QLatin1String("COD_FSERVICO"))
        return QStringLiteral("Cód. Serviço");
    if (n == QLatin1String("COD_FITEM_LEI"))
        return QStringLiteral("Cód. Ítem Lei");
    return QString();
}

// Both joins are left joins, so a row whose municipality or product is not registered is still
// listed, with a null name. The limit 1 keeps a product registered under two activity types from
// doubling its row.
QString TProduto_Servico::SQLListaCadastro() {
    // A product is keyed by taxpayer, code and activity type: the description is the taxpayer's
    // own, taken once per product (from its lowest activity type).
    return QStringLiteral(
               "select ps.cod_fcontribuinte, ps.cod_fmunicipio, ps.cod_fproduto, "
               "ps.cod_fservico, ps.cod_fitem_lei, mun.des_municipio, prod.des_produto "
               "from tab_fproduto_servico ps "
               "left join tab_fmunicipio mun on mun.cod_fmunicipio = ps.cod_fmunicipio "
               "left join lateral (select p.des_produto from tab_fproduto p "
               "where p.cod_fcontribuinte = ps.cod_fcontribuinte "
               "and p.cod_fproduto = ps.cod_fproduto "
               "order by p.cod_ftipo_ativ_item limit 1) prod on true "
               "where ps.cod_fmunicipio = ") +
           QString::number(cod_fmunicipio) + QStringLiteral(" and ps.cod_fproduto = ") +
           TConexaoServidor::Texto(cod_fproduto) + QStringLiteral(" and ps.cod_fcontribuinte = ") +
           TConexaoServidor::Texto(cod_fcontribuinte) +
           QStringLiteral(" order by ps.cod_fmunicipio, prod.des_produto");
}

QString TProduto_Servico::SQLPesquisaPadrao() {
    return SQLListaCadastro();
}

QString TProduto_Servico::PegarTipoEmitente(const QString& CNPJ_Prestador,
                                            const QString& CNPJ_Tomador) const {
    // The provider is compared first, so a licence that is both provider and taker yields "0". The
    // texts must be identical: a CNPJ with punctuation does not match the same one in bare digits.
    if (Fcnpj_licenca == CNPJ_Prestador)
        return QStringLiteral("0");
    if (Fcnpj_licenca == CNPJ_Tomador)
        return QStringLiteral("1");
    return QStringLiteral("9");
}

qint64 TProduto_Servico::PegarMunicipioServico(TClientDataSet* DataSet) {
    if (!DataSet)
        return 0;
    const auto campo = [DataSet](const char* nome) {
        return DataSet->FieldByName(QString::fromLatin1(nome))->AsString();
    };
    // Both "1" and "9" give false here, so an invoice in which the licence is neither party goes
    // by the taker's city. If the licence equals cnpj_prestador, the type is "0" and
    // Cidade_Prestador is looked up.
    const bool prestado =
        PegarTipoEmitente(campo("cnpj_prestador"), campo("cnpj_tomador")) == QLatin1String("0");
    return PegarCodigoMunicipioServico(prestado ? campo("Cidade_Prestador")
                                                : campo("Cidade_Tomador"));
}

qint64 TProduto_Servico::PegarCodigoMunicipioServico(const QString& Cidade) {
    TNegocioPtr<TMunicipio> municipio = TClasseNegocio::Novo<TMunicipio>(FConexaoServidor);
    return municipio->PegarCodigoMunicipio(Cidade);
}
