/*
 * Validates activity codes, prepares their columns for display and builds their lookup SQL. The
 * flags are text that Sim compares with "S"; AlgumaQuestaoMarcada applies it to the five
 * questions, and the pre-validation uses both to decide whether the registration flag must be set.
 * The two lookups share one Consulta and differ in how they match the code.
 */
#include "U_CNAE.h"

#include "U_Field.h"
#include "U_PesquisaTabelaCodigo.h"
#include "U_VorstalException.h"

using namespace PesquisaTabelaCodigo;

namespace {

TConsultaCodigo Consulta() {
    TConsultaCodigo c;
    c.Tabela = QStringLiteral("tab_cnae c");
    c.Chave = QStringLiteral("c.cod_cnae");
    c.Descricao =
        Concatenar({QStringLiteral("c.cod_cnae"), Separador(), QStringLiteral("c.des_descricao")});
    c.Ordem = QStringLiteral("c.des_descricao");
    return c;
}

// The comparison is exact: an empty flag or a lower-case "s" counts as no.
bool Sim(const QString& Flag) {
    return Flag == QLatin1String("S");
}

}  // namespace

TCNAE::TCNAE(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {}

bool TCNAE::AlgumaQuestaoMarcada() const {
    return Sim(flg_fornecealimentobebida) || Sim(flg_fornece_material) || Sim(flg_fornece_pecas) ||
           Sim(flg_transpintermunicipal) || Sim(flg_transpinternacional);
}

void TCNAE::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    // Other operations get the base check only, so an incomplete row does not stop them here.
    if (FTipoOperacao != toInclusao && FTipoOperacao != toAlteracao)
        return;
    if (cod_cnae.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("O CNAE é de preenchimento obrigatório !"));
    if (des_descricao.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("A Descrição é de preenchimento obrigatório !"));
    // With flg_dependedasquestoes and flg_fornece_pecas at "S" and flg_inscricaoobrigatoria at
    // "N", this throws. Set flg_dependedasquestoes to "N" and the same answers pass.
    if (Sim(flg_dependedasquestoes) && AlgumaQuestaoMarcada() && !Sim(flg_inscricaoobrigatoria))
        throw EVorstalAlert(QStringLiteral(
            "A Opção \"Inscrição Estadual Obrigatória\" é de preenchimento obrigatório !"));
}

QString TCNAE::RetornarDescCampo(const QString& NomeCampo) {
    // The names must be in capitals, since the search compares them with the upper-cased field
    // name. A field left out, such as FLG_DEPENDEDASQUESTOES, gets an empty caption.
    static const struct {
        const char* Campo;
        const char* Descricao;
    } kCampos[] = {
        {"COD_CNAE", "CNAE"},
        {"DES_DESCRICAO", "Descrição"},
        {"FLG_INSCRICAOOBRIGATORIA", "Inscrição Obrigatória"},
        {"FLG_FORNECE_MATERIAL", "Executante Fornece Material"},
        {"FLG_FORNECE_PECAS", "Haverá fornecimento de Partes/Peças"},
        {"FLG_TRANSPINTERMUNICIPAL", "Transporte Intermunicipal/Interestadual"},
        {"FLG_TRANSPINTERNACIONAL", "Transporte Intermunicipal/Interestadual/Internacional"},
        {"FLG_FORNECEALIMENTOBEBIDA", "Haverá fornecimento de Alimento/Bebida"},
    };
    const QString n = NomeCampo.toUpper();
    for (const auto& c : kCampos)
        if (n == QLatin1String(c.Campo))
            return QString::fromUtf8(c.Descricao);
    return QString();
}

void TCNAE::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocio::FormatarCampoDataSet(Campo);
    if (Campo == nullptr)
        return;
    // The answers ("S"/"N") sit in the middle of their wide columns.
    static const char* const kRespostas[] = {
        "FLG_INSCRICAOOBRIGATORIA", "FLG_FORNECE_MATERIAL",    "FLG_FORNECE_PECAS",
        "FLG_TRANSPINTERMUNICIPAL", "FLG_TRANSPINTERNACIONAL", "FLG_FORNECEALIMENTOBEBIDA",
    };
    // Upper-cased because the column's case may differ from the names compared here.
    const QString n = Campo->FieldName().toUpper();
    if (n == QLatin1String("FLG_DEPENDEDASQUESTOES"))
        Campo->SetVisible(false);
    for (const char* r : kRespostas)
        if (n == QLatin1String(r))
            Campo->SetAlignment(Qt::AlignHCenter);
}

// Selects every column, so the dependence flag comes along and FormatarCampoDataSet hides it.
QString TCNAE::SQLListaCadastro() {
    return QStringLiteral("SELECT * FROM ") + PegarNomeTabelaSQL() +
           QStringLiteral(" order by COD_CNAE ");
}

QString TCNAE::SQLComboCNAE(const QString& Valor) {
    return SQLPesquisa(Consulta(), Valor);
}

// The code is a text key and is passed as text; turning it into a number would lose leading zeros.
QString TCNAE::SQLComboCNAEChave(const QString& Valor) {
    return SQLCodigo(Consulta(), CodigoIgualTexto(QStringLiteral("c.cod_cnae"), Valor));
}
