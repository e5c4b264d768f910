#include "U_TipoAtvItem.h"

#include "U_Field.h"
#include "U_PesquisaTabelaCodigo.h"
#include "U_VorstalException.h"

using namespace PesquisaTabelaCodigo;

namespace {

const QString kCodigo = QStringLiteral("t.cod_ftipo_ativ_item");
const QString kDescricao = QStringLiteral("t.des_tipo_ativ_item");
const QString kSoServicos = QStringLiteral("t.cod_ftipo_ativ_item = 9");
const QString kSemServicos = QStringLiteral("t.cod_ftipo_ativ_item <> 9");

TConsultaCodigo ConsultaTipo(const QString& Ordem) {
    TConsultaCodigo c;
    c.Tabela = QStringLiteral("tab_ftipo_ativ_item t");
    c.Chave = kCodigo;
    c.Descricao = Concatenar({kCodigo, Separador(), kDescricao});
    c.Colunas = {kDescricao};
    c.Ordem = Ordem;
    return c;
}

}  // namespace

TTipoAtvItem::TTipoAtvItem(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {}

TTipoAtvItem::~TTipoAtvItem() = default;

void TTipoAtvItem::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocio::DataSetToAtributoFixo(DataSet);
    if (!DataSet)
        return;
    cod_ftipo_ativ_item = DataSet->FieldByName(QStringLiteral("cod_ftipo_ativ_item"))->AsInteger();
    des_tipo_ativ_item = DataSet->FieldByName(QStringLiteral("des_tipo_ativ_item"))->AsString();
    dta_tipo_ativ_item = DataSet->FieldByName(QStringLiteral("dta_tipo_ativ_item"))->AsTDateTime();
}

void TTipoAtvItem::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    if (des_tipo_ativ_item.trimmed().isEmpty())
        throw EVorstalAlert(
            QStringLiteral("A descrição do tipo de atividade do item é obrigatória!"));
}

QString TTipoAtvItem::RetornarDescCampo(const QString& NomeCampo) {
    const QString n = NomeCampo.toLower();
    if (n == QLatin1String("cod_ftipo_ativ_item"))
        return QStringLiteral("Código");
    if (n == QLatin1String("des_tipo_ativ_item"))
        return QStringLiteral("Descrição");
    if (n == QLatin1String("dta_tipo_ativ_item"))
        return QStringLiteral("Data de Cadastro");
    return QString();
}

QString TTipoAtvItem::SQLListaCadastro() {
    return QStringLiteral(
        "select c.cod_ftipo_ativ_item, c.des_tipo_ativ_item, c.dta_tipo_ativ_item "
        "from tab_ftipo_ativ_item c");
}

QString TTipoAtvItem::SQLComboTipoAtvItem(const QString& Valor) {
    return SQLPesquisa(ConsultaTipo(kCodigo + QStringLiteral(", ") + kDescricao), Valor);
}

QString TTipoAtvItem::SQLComboTipoAtvItem(qint64 Valor) {
    return SQLCodigo(ConsultaTipo(kDescricao), CodigoIgualInteiro(kCodigo, Valor));
}

QString TTipoAtvItem::SQLComboTipoAtvItem(const QString& Valor, TTipoDoctoFiscal TipoDoctoFiscal) {
    QString condicao;
    switch (TipoDoctoFiscal) {
        case tdfNFServicoContratado:
        case tdfNFServicoPrestado:
            condicao = kSoServicos;
            break;
        case tdfNFEntradaMerc:
        case tdfNFSaidaMerc:
            condicao = kSemServicos;
            break;
        default:
            // Other kinds (the CT-e) offer every type.
            break;
    }
    return SQLPesquisa(ConsultaTipo(kDescricao), Valor, condicao);
}

QString TTipoAtvItem::SQLComboTipoAtvItemPorTipoDoctoEx(const QString& Tipo, const QString& Valor) {
    QString condicao;
    const QChar primeiro = Tipo.isEmpty() ? QChar() : Tipo.at(0);
    if (primeiro == QLatin1Char('0') || primeiro == QLatin1Char('1'))
        condicao = kSemServicos;
    else if (primeiro >= QLatin1Char('2') && primeiro <= QLatin1Char('6'))
        condicao = kSoServicos;
    return SQLPesquisa(ConsultaTipo(kCodigo), Valor, condicao);
}
