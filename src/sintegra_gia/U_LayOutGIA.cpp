#include "U_LayOutGIA.h"

#include <cstdlib>

#include "U_TiposBasicos.h"
#include "U_VorstalException.h"

namespace {

bool IgualGIA(const QString& Nome, const char* Outro) {
    return Nome.compare(QLatin1String(Outro), Qt::CaseInsensitive) == 0;
}

bool EntreGIA(const QString& Nome, std::initializer_list<const char*> Nomes) {
    for (const char* n : Nomes)
        if (IgualGIA(Nome, n))
            return true;
    return false;
}

}  // namespace

TLayOutGIA::TLayOutGIA(QObject* parent) : TLayOutSintegra(tpsAteConvVersaoAtual, parent) {}

void TLayOutGIA::FormatarMoeda(QString& Valor) {
    if (Valor.size() >= 15)
        return;
    QString texto = Valor.trimmed();
    if (!texto.contains(u','))
        texto.replace(u'.', u',');
    Currency c;
    if (!texto.isEmpty()) {
        try {
            c = Currency::FromString(texto);
        } catch (const EVorstalException&) {
            return;  // not an amount: written as it came, brought to the width by the fill
        }
    }
    // Hundredths, half away from zero.
    const qint64 raw = c.Raw();
    const qint64 centesimos = (std::llabs(raw) + 50) / 100;
    const bool negativo = raw < 0 && centesimos > 0;
    QString digitos = QString::number(centesimos);
    const int largura = negativo ? 14 : 15;
    if (digitos.size() < largura)
        digitos.prepend(QString(largura - digitos.size(), u'0'));
    Valor = negativo ? QLatin1Char('-') + digitos : digitos;
}

void TLayOutGIA::FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) {
    TLayOutSintegra::FormatarCampoExportacao(NomeCampo, Valor);
    if (IsMoeda(NomeCampo))
        FormatarMoeda(Valor);
}

// ---- CR=01 ----

void TLayOutGIACR01::DefinirCampos() {
    TLayOutGIA::DefinirCampos();
    Declarar({
        {"CR", "Código do registro", tclString, 2, 0, pNenhum, "01"},
        {"TIPO_DOCTO", "Tipo do documento", tclString, 2, 0, pNenhum, "01"},
        {"DATA_GERACAO", "Data da geração (AAAAMMDD)", tclString, 8, 0, pNenhum, ""},
        {"HORA_GERACAO", "Hora da geração (HHMMSS)", tclString, 6, 0, pNenhum, ""},
        {"VERSAO_FRONTEND", "Versão do frontend", tclString, 4, 0, pNenhum, ""},
        {"VERSAO_PREF", "Versão do layout", tclString, 4, 0, pNenhum, ""},
        {"Q05", "Quantidade de registros CR=05", tclString, 4, 0, pZerosEsquerda, "0000"},
    });
}

// ---- CR=05 ----

void TLayOutGIACR05::DefinirCampos() {
    TLayOutGIA::DefinirCampos();
    Declarar({
        {"CR", "Código do registro", tclString, 2, 0, pZerosEsquerda, "05"},
        {"IE", "Inscrição estadual", tclString, 12, 0, pZerosEsquerda, ""},
        {"CNPJ", "CNPJ do estabelecimento", tclString, 14, 0, pZerosEsquerda, ""},
        {"CNAE", "CNAE", tclString, 7, 0, pZerosEsquerda, "0000000"},
        {"REG_TRIB", "Regime tributário", tclString, 2, 0, pNenhum, "01"},
        {"REF", "Referência (AAAAMM)", tclString, 6, 0, pZerosEsquerda, ""},
        {"REF_INICIAL", "Referência inicial (AAAAMM)", tclString, 6, 0, pZerosEsquerda, ""},
        {"TIPO", "Tipo da GIA", tclString, 2, 0, pZerosEsquerda, "01"},
        {"MOVIMENTO", "Movimento", tclString, 1, 0, pZerosEsquerda, ""},
        {"TRANSMITIDA", "Transmitida", tclString, 1, 0, pZerosEsquerda, ""},
        {"SALD_CRED_PER_ANT", "Saldo credor do período anterior", tclDouble, 15, 0, pZerosEsquerda,
         ""},
        {"SALD_CRED_PER_ANTST", "Saldo credor do período anterior - ST", tclDouble, 15, 0,
         pZerosEsquerda, ""},
        {"ORIGEM_SOFTWARE", "CNPJ da origem do software", tclString, 14, 0, pZerosEsquerda, ""},
        {"ORIGEM_PRE_DIG", "Origem pré-digitada", tclString, 1, 0, pZerosEsquerda, ""},
        {"ICMS_FIX_PER", "ICMS fixado para o período", tclString, 15, 0, pZerosEsquerda, ""},
        {"CHAVE_INTERNA", "Chave interna", tclString, 32, 0, pZerosEsquerda, ""},
        {"Q07", "Quantidade de registros CR=07", tclInteger, 4, 0, pZerosEsquerda, ""},
        {"Q10", "Quantidade de registros CR=10", tclInteger, 4, 0, pZerosEsquerda, ""},
        {"Q20", "Quantidade de registros CR=20", tclInteger, 4, 0, pZerosEsquerda, ""},
        {"Q30", "Quantidade de registros CR=30", tclInteger, 4, 0, pZerosEsquerda, ""},
        {"Q31", "Quantidade de registros CR=31", tclInteger, 4, 0, pZerosEsquerda, ""},
    });
}

bool TLayOutGIACR05::IsMoeda(const QString& NomeCampo) const {
    return EntreGIA(NomeCampo, {"SALD_CRED_PER_ANT", "SALD_CRED_PER_ANTST"});
}

// ---- CR=10 ----

void TLayOutGIACR10::DefinirCampos() {
    TLayOutGIA::DefinirCampos();
    Declarar({
        {"CR", "Código do registro", tclString, 2, 0, pNenhum, "10"},
        {"CFOP", "CFOP", tclString, 6, 0, pZerosDireita, ""},
        {"VALOR_CONTABIL", "Valor contábil", tclDouble, 15, 0, pZerosEsquerda, ""},
        {"BASE_CALCULO", "Base de cálculo", tclDouble, 15, 0, pZerosEsquerda, ""},
        {"IMPOSTO", "Imposto", tclDouble, 15, 0, pZerosEsquerda, ""},
        {"ISENTA", "Isentas e não tributadas", tclDouble, 15, 0, pZerosEsquerda, ""},
        {"OUTRAS", "Outras", tclDouble, 15, 0, pZerosEsquerda, ""},
        {"IMPOSTO_RETST", "Imposto retido por ST", tclDouble, 15, 0, pZerosEsquerda, ""},
        {"IMPOSTO_RETSUBST", "Imposto retido - substituto", tclDouble, 15, 0, pZerosEsquerda, ""},
        {"IMPOSTO_RETSUB", "Imposto retido - substituído", tclDouble, 15, 0, pZerosEsquerda, ""},
        {"OUTROS_IMPOSTOS", "Outros impostos", tclDouble, 15, 0, pZerosEsquerda, ""},
        {"Q14", "Quantidade de registros CR=14", tclDouble, 4, 0, pZerosEsquerda, ""},
    });
}

bool TLayOutGIACR10::IsMoeda(const QString& NomeCampo) const {
    return !EntreGIA(NomeCampo, {"CR", "CFOP", "Q14"});
}

// ---- CR=14 ----

void TLayOutGIACR14::DefinirCampos() {
    TLayOutGIA::DefinirCampos();
    Declarar({
        {"CR", "Código do registro", tclString, 2, 0, pNenhum, "14"},
        {"UF", "Código GIA da UF", tclString, 2, 0, pZerosEsquerda, ""},
        {"VALOR_CONTABIL1", "Valor contábil - contribuintes", tclDouble, 15, 0, pZerosEsquerda, ""},
        {"BASE_CALCULO1", "Base de cálculo - contribuintes", tclDouble, 15, 0, pZerosEsquerda, ""},
        {"VALOR_CONTABIL2", "Valor contábil - não contribuintes", tclDouble, 15, 0, pZerosEsquerda,
         ""},
        {"BASE_CALCULO2", "Base de cálculo - não contribuintes", tclDouble, 15, 0, pZerosEsquerda,
         ""},
        {"IMPOSTO", "Imposto", tclDouble, 15, 0, pZerosEsquerda, ""},
        {"OUTRAS", "Outras", tclDouble, 15, 0, pZerosEsquerda, ""},
        {"ICMS_Cobrado_ST", "ICMS cobrado por ST", tclDouble, 15, 0, pZerosEsquerda, ""},
        {"PETROLEO_ENERGIA", "Petróleo e energia", tclDouble, 15, 0, pZerosEsquerda, ""},
        {"OUTROS_PRODUTOS", "Outros produtos", tclDouble, 15, 0, pZerosEsquerda, ""},
        {"BENEF", "Beneficiário", tclDouble, 1, 0, pZerosEsquerda, ""},
        {"Q18", "Quantidade de registros CR=18", tclDouble, 4, 0, pZerosEsquerda, ""},
    });
}

bool TLayOutGIACR14::IsMoeda(const QString& NomeCampo) const {
    return !EntreGIA(NomeCampo, {"CR", "UF", "BENEF", "Q18"});
}

// ---- CR=18 ----

void TLayOutGIACR18::DefinirCampos() {
    TLayOutGIA::DefinirCampos();
    Declarar({
        {"CR", "Código do registro", tclString, 2, 0, pNenhum, "18"},
        {"NF", "Número da nota fiscal", tclString, 9, 0, pZerosEsquerda, ""},
        {"DATA", "Data (AAAAMMDD)", tclString, 8, 0, pZerosEsquerda, ""},
        {"VALOR", "Valor", tclString, 15, 0, pZerosEsquerda, ""},
        {"CNPJ_DEST", "CNPJ do destinatário", tclString, 14, 0, pZerosEsquerda, ""},
        {"MUNICIPIO_DEST", "Código GIA do município do destinatário", tclString, 5, 0,
         pZerosEsquerda, ""},
    });
}

bool TLayOutGIACR18::IsMoeda(const QString& NomeCampo) const {
    return IgualGIA(NomeCampo, "VALOR");
}

// ---- CR=20 ----

void TLayOutGIACR20::DefinirCampos() {
    TLayOutGIA::DefinirCampos();
    Declarar({
        {"CR", "Código do registro", tclString, 2, 0, pNenhum, "20"},
        {"COD_SUB_ITEM", "Código do subitem", tclString, 5, 0, pZerosEsquerda, ""},
        {"VALOR", "Valor", tclDouble, 15, 0, pZerosEsquerda, ""},
        {"PROPRIA_ST", "Própria ou ST", tclInteger, 1, 0, pZerosEsquerda, ""},
        {"FLEGAL", "Fundamentação legal", tclString, 100, 0, pBrancosEsquerda, ""},
        {"OCORRENCIA", "Ocorrência", tclString, 300, 0, pBrancosEsquerda, ""},
        {"Q25", "Quantidade de registros CR=25", tclString, 4, 0, pZerosEsquerda, ""},
        {"Q26", "Quantidade de registros CR=26", tclString, 4, 0, pZerosEsquerda, ""},
        {"Q27", "Quantidade de registros CR=27", tclString, 4, 0, pZerosEsquerda, ""},
        {"Q28", "Quantidade de registros CR=28", tclString, 4, 0, pZerosEsquerda, ""},
    });
}

bool TLayOutGIACR20::IsMoeda(const QString& NomeCampo) const {
    return IgualGIA(NomeCampo, "VALOR");
}

void TLayOutGIACR20::FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) {
    TLayOutGIA::FormatarCampoExportacao(NomeCampo, Valor);
    if (IgualGIA(NomeCampo, "COD_SUB_ITEM"))
        Valor.remove(u'.');
}

// ---- CR=31 ----

void TLayOutGIACR31::DefinirCampos() {
    TLayOutGIA::DefinirCampos();
    Declarar({
        {"CR", "Código do registro", tclString, 2, 0, pNenhum, "31"},
        {"RE", "Registro de exportação", tclString, 15, 0, pZerosEsquerda, ""},
    });
}
