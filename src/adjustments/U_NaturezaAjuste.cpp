#include "U_NaturezaAjuste.h"

#include "U_PesquisaTabelaCodigo.h"
#include "U_VorstalException.h"

using namespace PesquisaTabelaCodigo;

namespace {

const QString kCodigo = QStringLiteral("n.cod_natureza_ajuste");

TConsultaCodigo Consulta() {
    TConsultaCodigo c;
    c.Tabela = QStringLiteral("tab_natureza_ajuste n");
    c.Chave = kCodigo;
    c.Descricao = Concatenar({kCodigo, Separador(), QStringLiteral("n.desc_natureza_ajuste")});
    c.Ordem = QStringLiteral("n.desc_natureza_ajuste");
    return c;
}

}  // namespace

TNaturezaAjuste::TNaturezaAjuste(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {}

void TNaturezaAjuste::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    if (cod_natureza_ajuste.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("O código do NaturezaAjuste é obrigatório!"));
}

QString TNaturezaAjuste::RetornarDescCampo(const QString& NomeCampo) {
    const QString n = NomeCampo.toUpper();
    if (n == QLatin1String("COD_NATUREZA_AJUSTE"))
        return QStringLiteral("Código");
    if (n == QLatin1String("DESC_NATUREZA_AJUSTE"))
        return QStringLiteral("Descrição");
    if (n == QLatin1String("DTA_VIGENCIA"))
        return QStringLiteral("Data");
    return n;
}

QString TNaturezaAjuste::SQLListaCadastro() {
    return QStringLiteral(
        "select cod_natureza_ajuste, desc_natureza_ajuste, dta_vigencia from "
        "tab_natureza_ajuste");
}

QString TNaturezaAjuste::SQLComboNaturezaAjuste(const QString& Valor) {
    return SQLPesquisa(Consulta(), Valor);
}

QString TNaturezaAjuste::SQLComboNaturezaAjuste(qint64 Valor) {
    return SQLCodigo(Consulta(), CodigoTextoIgualInteiro(kCodigo, Valor));
}
