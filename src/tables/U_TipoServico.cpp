/*
 * Loads, validates and lists service types, and builds the SQL that looks them up by typed text or
 * by stored code. Both lookups share one consultation and the same active-row condition, while the
 * registration list leaves inactive rows in. The consultation keeps two texts per row: the one
 * shown, with the code divided by 100, and the one searched, with the code as stored.
 */
#include "U_TipoServico.h"

#include "U_Field.h"
#include "U_PesquisaTabelaCodigo.h"
#include "U_VorstalException.h"

using namespace PesquisaTabelaCodigo;

namespace {

// The alias s is declared in the Tabela text of ConsultaServico; conditions built from these
// constants hold only in a query that uses it.
const QString kCodigo = QStringLiteral("s.cod_ftp_servico");
const QString kAtivo = QStringLiteral("s.flg_tp_servico = 'A'");

TConsultaCodigo ConsultaServico() {
    TConsultaCodigo c;
    c.Tabela = QStringLiteral("tab_ftp_servico s");
    c.Chave = kCodigo;
    // Divided by 100.0: an integer division would drop the decimals (101 / 100 = 1).
    c.Descricao = Concatenar({QStringLiteral("to_char(s.cod_ftp_servico / 100.0, '99.99')"),
                              Separador(), QStringLiteral("s.des_tp_servico")});
    // Kept apart from Descricao so that typed text is matched against the undivided code.
    c.TextoPesquisa = Concatenar({kCodigo, Separador(), QStringLiteral("s.des_tp_servico")});
    c.Ordem = kCodigo;
    return c;
}

}  // namespace

TTipoServico::TTipoServico(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {}

TTipoServico::~TTipoServico() = default;

void TTipoServico::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocio::DataSetToAtributoFixo(DataSet);
    if (!DataSet)
        return;
    cod_ftp_Servico = DataSet->FieldByName(QStringLiteral("cod_ftp_servico"))->AsInteger();
    des_tp_Servico = DataSet->FieldByName(QStringLiteral("des_tp_servico"))->AsString();
    dta_tp_Servico = DataSet->FieldByName(QStringLiteral("dta_tp_servico"))->AsTDateTime();
    flg_tp_Servico = DataSet->FieldByName(QStringLiteral("flg_tp_servico"))->AsString();
}

void TTipoServico::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    // Zero is the member's initial value, so it stands for a code not filled in.
    if (cod_ftp_Servico == 0)
        throw EVorstalAlert(QStringLiteral("O código do tipo do serviço é obrigatório!"));
    if (des_tp_Servico.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("A descrição do tipo do serviço é obrigatória!"));
}

QString TTipoServico::RetornarDescCampo(const QString& NomeCampo) {
    // Lowered once, so the names compared below must be written in lower case.
    const QString n = NomeCampo.toLower();
    if (n == QLatin1String("cod_ftp_servico"))
        return QStringLiteral("Código");
    if (n == QLatin1String("des_tp_servico"))
        return QStringLiteral("Descrição");
    if (n == QLatin1String("dta_tp_servico"))
        return QStringLiteral("Data Vigência");
    if (n == QLatin1String("flg_tp_servico"))
        return QStringLiteral("Tipo");
    return QString();
}

QString TTipoServico::SQLListaCadastro() {
    return QStringLiteral(
        "select c.cod_ftp_servico, c.des_tp_servico, c.dta_tp_servico, c.flg_tp_servico "
        "from tab_ftp_servico c");
}

QString TTipoServico::SQLComboTipoServico(const QString& Valor) {
    return SQLPesquisa(ConsultaServico(), Valor, kAtivo);
}

QString TTipoServico::SQLComboTipoServico(qint64 Valor) {
    // Both conditions apply: the code of an inactive service yields no row.
    return SQLCodigo(ConsultaServico(),
                     kAtivo + QStringLiteral(" and ") + CodigoIgualInteiro(kCodigo, Valor));
}
