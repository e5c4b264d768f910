#include "U_LayOutSintegra.h"

#include <QDate>

#include "U_ClientDataSet.h"
#include "U_Field.h"
#include "U_VorstalException.h"

namespace {

bool Comeca(const QString& Nome, const char* Prefixo) {
    return Nome.startsWith(QLatin1String(Prefixo), Qt::CaseInsensitive);
}

bool Igual(const QString& Nome, const char* Outro) {
    return Nome.compare(QLatin1String(Outro), Qt::CaseInsensitive) == 0;
}

bool Entre(const QString& Nome, std::initializer_list<const char*> Nomes) {
    for (const char* n : Nomes)
        if (Igual(Nome, n))
            return true;
    return false;
}

}  // namespace

TLayOutSintegra::TLayOutSintegra(TTipoProcessamentoSintegra Tipo, QObject* parent)
    : TLayoutBase(parent), FTipoProcessamentoSintegra(Tipo) {}

TTipoProcessamentoSintegra TLayOutSintegra::StringToTipoProcessamentoSintegra(
    const QString& Codigo) {
    if (Codigo == QLatin1String("1"))
        return tpsAteConvICMS4001;
    if (Codigo == QLatin1String("2"))
        return tpsAteConvICMS14202;
    if (Codigo == QLatin1String("3"))
        return tpsAteConvVersaoAtual;
    throw EVorstalAlert(
        QStringLiteral("[TLayOutSintegra] Tipo de Processamento Sintegra Inexistente."));
}

QString TLayOutSintegra::TipoProcessamentoSintegraToString(TTipoProcessamentoSintegra Tipo) {
    switch (Tipo) {
        case tpsAteConvICMS4001:
            return QStringLiteral("1");
        case tpsAteConvICMS14202:
            return QStringLiteral("2");
        case tpsAteConvVersaoAtual:
            break;
    }
    return QStringLiteral("3");
}

QString TLayOutSintegra::TipoProcessamentoSintegraToDescricao(TTipoProcessamentoSintegra Tipo) {
    switch (Tipo) {
        case tpsAteConvICMS4001:
            return QStringLiteral("Sintegra CAT-32/96 - Convênio ICMS 40/02");
        case tpsAteConvICMS14202:
            return QStringLiteral("Sintegra CAT-32/96 - Convênio ICMS 142/02");
        case tpsAteConvVersaoAtual:
            break;
    }
    return QStringLiteral("Sintegra CAT-32/96 - Versão Atual");
}

void TLayOutSintegra::RegraData(QString& Valor) {
    if (!Valor.contains(u'/'))
        return;
    const QDate d = QDate::fromString(Valor.trimmed(), QStringLiteral("dd/MM/yyyy"));
    Valor = d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QStringLiteral("00000000");
}

void TLayOutSintegra::RemoverVirgula(QString& Valor) {
    Valor.remove(u',');
}

void TLayOutSintegra::RegraSerie(QString& Valor) {
    if (Valor.isEmpty() || Valor == QLatin1String("0") || Valor == QLatin1String("00") ||
        Valor == QLatin1String("000"))
        Valor.clear();
}

void TLayOutSintegra::RegraAliquota(QString& Valor) {
    if (Valor.isEmpty() || !Valor.front().isDigit())
        return;
    const QString v = Valor.trimmed();
    if (v.size() == 1)
        Valor = QLatin1Char('0') + v + QLatin1String("00");
    else if (v.size() == 2)
        Valor = v + QLatin1String("00");
}

void TLayOutSintegra::Declarar(std::initializer_list<TCampo> Campos) {
    if (FTipoProcessamentoSintegra != tpsAteConvVersaoAtual)
        return;
    int idx = 1;
    int pos = 1;
    for (const TCampo& c : Campos) {
        QString carac;
        TTipoOrientacaoPreenchimento lado = opEsquerda;
        switch (c.Preenchimento) {
            case pZerosEsquerda:
                carac = QStringLiteral("0");
                break;
            case pBrancosDireita:
                carac = QStringLiteral(" ");
                lado = opDireita;
                break;
            case pBrancosEsquerda:
                carac = QStringLiteral(" ");
                break;
            case pZerosDireita:
                carac = QStringLiteral("0");
                lado = opDireita;
                break;
            case pNenhum:
                // Values of exactly the width; anything else is brought to it so that the
                // line keeps its positions.
                if (!c.SomenteDataSet) {
                    const bool texto = c.Tipo == tclString;
                    carac = texto ? QStringLiteral(" ") : QStringLiteral("0");
                    lado = texto ? opDireita : opEsquerda;
                }
                break;
        }
        const int fim = c.SomenteDataSet ? 0 : pos + c.Tamanho - 1;
        AdicionarCampo(idx++, QString::fromLatin1(c.Nome), QString::fromUtf8(c.Descricao), c.Tipo,
                       c.Tamanho, c.Decimal, c.SomenteDataSet ? 0 : pos, fim,
                       QString::fromUtf8(c.Padrao), !c.SomenteDataSet, carac, lado,
                       c.SomenteDataSet);
        if (!c.SomenteDataSet)
            pos += c.Tamanho;
    }
}

void TLayOutSintegra::CriarDataSetDados() {
    if (!FDataSetLayOut->IsEmpty()) {
        TLayoutBase::CriarDataSetDados();
        return;
    }
    FDataSetDados = std::make_unique<TClientDataSet>();
    FDataSetDados->FieldDefs().Add(QStringLiteral("SEM_CAMPOS"), ftString, 1);
    FDataSetDados->CreateDataSet();
    FDataSetDados->SetLogChanges(false);
}

// ---- Record 10 ----

void TLayOutSintegraS010::DefinirCampos() {
    TLayOutSintegra::DefinirCampos();
    Declarar({
        {"REG", "Tipo do registro", tclString, 2, 0, pBrancosEsquerda, "10"},
        {"CNPJ", "CNPJ do estabelecimento", tclString, 14, 0, pZerosEsquerda, ""},
        {"IE", "Inscrição estadual do estabelecimento", tclString, 14, 0, pBrancosDireita, ""},
        {"NOME", "Nome do contribuinte", tclString, 35, 0, pBrancosDireita, ""},
        {"MUNICIPIO", "Município do estabelecimento", tclString, 30, 0, pBrancosDireita, ""},
        {"UF", "Unidade da Federação", tclString, 2, 0, pNenhum, ""},
        {"FAX", "Número do fax", tclString, 10, 0, pZerosEsquerda, ""},
        {"DT_INI", "Data inicial das informações", tclDate, 8, 0, pNenhum, ""},
        {"DT_FIN", "Data final das informações", tclDate, 8, 0, pNenhum, ""},
        {"COD_IDT_CONV", "Código de identificação da estrutura do arquivo", tclString, 1, 0,
         pNenhum, ""},
        {"COD_IDT_NAT_OPER", "Código de identificação da natureza das operações", tclString, 1, 0,
         pNenhum, ""},
        {"COD_FIN_ARQ_MAG", "Código da finalidade do arquivo magnético", tclString, 1, 0, pNenhum,
         ""},
    });
}

void TLayOutSintegraS010::FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) {
    TLayOutSintegra::FormatarCampoExportacao(NomeCampo, Valor);
    if (Comeca(NomeCampo, "DT"))
        RegraData(Valor);
}

// ---- Record 11 ----

void TLayOutSintegraS011::DefinirCampos() {
    TLayOutSintegra::DefinirCampos();
    Declarar({
        {"REG", "Tipo do registro", tclString, 2, 0, pBrancosEsquerda, "11"},
        {"END", "Logradouro", tclString, 34, 0, pBrancosDireita, ""},
        {"NUM", "Número", tclString, 5, 0, pZerosEsquerda, ""},
        {"COMPL", "Complemento", tclString, 22, 0, pBrancosDireita, ""},
        {"BAIRRO", "Bairro", tclString, 15, 0, pBrancosDireita, ""},
        {"CEP", "Código de endereçamento postal", tclString, 8, 0, pZerosEsquerda, ""},
        {"CONTATO", "Nome do contato", tclString, 28, 0, pBrancosDireita, "S/C"},
        {"FONE", "Número do telefone para contato", tclString, 12, 0, pZerosEsquerda, ""},
    });
}

// ---- Record 50 ----

void TLayOutSintegraS050::DefinirCampos() {
    TLayOutSintegra::DefinirCampos();
    Declarar({
        {"REG", "Tipo do registro", tclString, 2, 0, pBrancosEsquerda, "50"},
        {"CNPJ", "CNPJ do remetente ou do destinatário", tclString, 14, 0, pZerosEsquerda, ""},
        {"IE", "Inscrição estadual do remetente ou do destinatário", tclString, 14, 0,
         pBrancosDireita, ""},
        {"DT_EMIS_REC", "Data de emissão ou recebimento", tclDate, 8, 0, pNenhum, ""},
        {"UF", "Unidade da Federação do remetente ou do destinatário", tclString, 2, 0,
         pBrancosEsquerda, ""},
        {"COD_MOD", "Código do modelo da nota fiscal", tclString, 2, 0, pBrancosEsquerda, ""},
        {"SER", "Série da nota fiscal", tclString, 3, 0, pBrancosDireita, ""},
        {"NUM_DOC", "Número da nota fiscal", tclString, 6, 0, pZerosEsquerda, ""},
        {"CFOP", "Código fiscal de operação e prestação", tclString, 4, 0, pZerosEsquerda, ""},
        {"IND_EMIT", "Emitente da nota fiscal (P-próprio/T-terceiros)", tclString, 1, 0,
         pBrancosEsquerda, "P"},
        {"VL_DOC", "Valor total da nota fiscal", tclCurrency, 13, 2, pZerosEsquerda, ""},
        {"VL_BC_ICMS", "Base de cálculo do ICMS", tclCurrency, 13, 2, pZerosEsquerda, ""},
        {"VL_ICMS", "Montante do imposto", tclCurrency, 13, 2, pZerosEsquerda, ""},
        {"VL_ISENTA_NTRIB", "Valor da operação isenta ou não tributada", tclCurrency, 13, 2,
         pZerosEsquerda, ""},
        {"VL_OUTRAS", "Valor das operações que não confiram débito ou crédito do ICMS", tclCurrency,
         13, 2, pZerosEsquerda, ""},
        {"ALIQ_ICMS", "Alíquota do ICMS", tclCurrency, 4, 2, pZerosEsquerda, ""},
        {"COD_SIT", "Situação da nota fiscal", tclString, 1, 0, pZerosEsquerda, ""},
    });
}

void TLayOutSintegraS050::FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) {
    TLayOutSintegra::FormatarCampoExportacao(NomeCampo, Valor);
    if (Comeca(NomeCampo, "DT"))
        RegraData(Valor);
    if (Igual(NomeCampo, "SER"))
        RegraSerie(Valor);
    if (Entre(NomeCampo,
              {"VL_DOC", "VL_BC_ICMS", "VL_ICMS", "VL_ISENTA_NTRIB", "VL_OUTRAS", "ALIQ_ICMS"}))
        RemoverVirgula(Valor);
}

// ---- Record 54 ----

void TLayOutSintegraS054::DefinirCampos() {
    TLayOutSintegra::DefinirCampos();
    Declarar({
        {"REG", "Tipo do registro", tclString, 2, 0, pNenhum, "54"},
        {"CNPJ", "CNPJ do remetente ou do destinatário", tclString, 14, 0, pZerosEsquerda, ""},
        {"COD_MOD", "Código do modelo da nota fiscal", tclString, 2, 0, pNenhum, ""},
        {"SER", "Série da nota fiscal", tclString, 3, 0, pBrancosDireita, ""},
        {"NUM_DOC", "Número da nota fiscal", tclString, 6, 0, pZerosEsquerda, ""},
        {"CFOP", "Código fiscal de operação e prestação", tclString, 4, 0, pNenhum, ""},
        {"CST", "Código da situação tributária", tclString, 3, 0, pZerosEsquerda, ""},
        {"NUM_ITEM", "Número de ordem do item na nota fiscal", tclString, 3, 0, pZerosEsquerda,
         "1"},
        {"COD_ITEM", "Código do produto ou serviço", tclString, 14, 0, pBrancosDireita, ""},
        {"QTD", "Quantidade do produto", tclCurrency, 11, 3, pZerosEsquerda, ""},
        {"VL_ITEM", "Valor bruto do produto", tclCurrency, 12, 2, pZerosEsquerda, ""},
        {"VL_DESC", "Valor do desconto concedido no item", tclCurrency, 12, 2, pZerosEsquerda, ""},
        {"VL_BC_ICMS", "Base de cálculo do ICMS", tclCurrency, 12, 2, pZerosEsquerda, ""},
        {"VL_BC_ICMS_ST", "Base de cálculo do ICMS para substituição tributária", tclCurrency, 12,
         2, pZerosEsquerda, ""},
        {"VL_IPI", "Valor do IPI", tclCurrency, 12, 2, pZerosEsquerda, ""},
        {"ALIQ_ICMS", "Alíquota do ICMS", tclCurrency, 4, 2, pZerosEsquerda, ""},
    });
}

void TLayOutSintegraS054::FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) {
    TLayOutSintegra::FormatarCampoExportacao(NomeCampo, Valor);
    if (Igual(NomeCampo, "SER"))
        RegraSerie(Valor);
    if (Entre(NomeCampo,
              {"QTD", "VL_ITEM", "VL_DESC", "VL_BC_ICMS", "VL_BC_ICMS_ST", "VL_IPI", "ALIQ_ICMS"}))
        RemoverVirgula(Valor);
}

// ---- Record 60M ----

void TLayOutSintegraS060M::DefinirCampos() {
    TLayOutSintegra::DefinirCampos();
    Declarar({
        {"TIPO", "Tipo do registro", tclString, 2, 0, pNenhum, "60"},
        {"SUB_TIPO", "Subtipo do registro", tclString, 1, 0, pNenhum, "M"},
        {"DTA_REDUCAOZ", "Data de emissão dos documentos fiscais", tclDate, 8, 0, pZerosEsquerda,
         ""},
        {"NUM_SERIE_FABRICACAO", "Número de série de fabricação do equipamento", tclString, 20, 0,
         pBrancosDireita, ""},
        {"NUM_ECF", "Número de ordem sequencial do equipamento", tclInteger, 3, 0, pZerosEsquerda,
         ""},
        {"COD_FMODELO", "Código do modelo do documento fiscal", tclString, 2, 0, pBrancosDireita,
         ""},
        {"NUM_COO_INI", "Número do primeiro documento emitido no dia", tclInteger, 6, 0,
         pZerosEsquerda, ""},
        {"NUM_COO_FIN", "Número do último documento emitido no dia", tclInteger, 6, 0,
         pZerosEsquerda, ""},
        {"NUM_CRZ", "Número do contador de redução Z", tclInteger, 6, 0, pZerosEsquerda, ""},
        {"NUM_CRO", "Valor acumulado no contador de reinício de operação", tclInteger, 3, 0,
         pZerosEsquerda, ""},
        {"VLR_BRUTO", "Valor acumulado no totalizador de venda bruta", tclCurrency, 16, 2,
         pZerosEsquerda, ""},
        {"VLR_GT_FIN", "Valor acumulado no totalizador geral ao final do dia", tclCurrency, 16, 2,
         pZerosEsquerda, ""},
        {"BRANCO", "Brancos", tclString, 37, 0, pBrancosDireita, ""},
        {"VLR_CANCELADO", "Valor total cancelado na redução Z", tclCurrency, 16, 2, pNenhum, "",
         true},
    });
}

void TLayOutSintegraS060M::FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) {
    TLayOutSintegra::FormatarCampoExportacao(NomeCampo, Valor);
    if (Comeca(NomeCampo, "DTA"))
        RegraData(Valor);
    if (Comeca(NomeCampo, "VLR"))
        RemoverVirgula(Valor);
}

// ---- Record 60A ----

void TLayOutSintegraS060A::DefinirCampos() {
    TLayOutSintegra::DefinirCampos();
    Declarar({
        {"TIPO", "Tipo do registro", tclString, 2, 0, pNenhum, "60"},
        {"SUB_TIPO", "Subtipo do registro", tclString, 1, 0, pNenhum, "A"},
        {"DTA_MOVTO_ECF", "Data de emissão dos documentos fiscais", tclDate, 8, 0, pZerosEsquerda,
         ""},
        {"NUM_SERIE_FABRICACAO", "Número de série de fabricação do equipamento", tclString, 20, 0,
         pBrancosDireita, ""},
        {"TRIBUTACAO", "Alíquota do ICMS ou situação tributária", tclString, 4, 0, pBrancosDireita,
         ""},
        {"VALOR", "Valor acumulado no totalizador parcial", tclCurrency, 12, 2, pZerosEsquerda, ""},
        {"BRANCO", "Brancos", tclString, 79, 0, pBrancosEsquerda, ""},
    });
}

void TLayOutSintegraS060A::FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) {
    TLayOutSintegra::FormatarCampoExportacao(NomeCampo, Valor);
    if (Igual(NomeCampo, "TRIBUTACAO"))
        RegraAliquota(Valor);
    if (Comeca(NomeCampo, "DTA"))
        RegraData(Valor);
    if (Igual(NomeCampo, "VALOR"))
        RemoverVirgula(Valor);
}

// ---- Record 60I ----

void TLayOutSintegraS060I::DefinirCampos() {
    TLayOutSintegra::DefinirCampos();
    Declarar({
        {"TIPO", "Tipo do registro", tclString, 2, 0, pNenhum, "60"},
        {"SUB_TIPO", "Subtipo do registro", tclString, 1, 0, pNenhum, "I"},
        {"DTA_MOVTO_ECF", "Data de emissão do documento fiscal", tclDate, 8, 0, pZerosEsquerda, ""},
        {"NUM_SERIE_FABRICACAO", "Número de série de fabricação do equipamento", tclString, 20, 0,
         pBrancosDireita, ""},
        {"COD_FMODELO", "Código do modelo do documento fiscal", tclString, 2, 0, pBrancosDireita,
         ""},
        {"NUM_CUPOM", "Número do contador de ordem de operação", tclInteger, 6, 0, pZerosEsquerda,
         ""},
        {"ITEM", "Número de ordem do item no documento fiscal", tclInteger, 3, 0, pZerosEsquerda,
         ""},
        {"COD_FPRODUTO", "Código da mercadoria ou produto", tclString, 14, 0, pBrancosDireita, ""},
        {"QTD_ITEM", "Quantidade da mercadoria ou produto", tclCurrency, 13, 3, pZerosEsquerda, ""},
        {"VALOR_UNITARIO", "Valor unitário da mercadoria ou produto", tclCurrency, 13, 2,
         pZerosEsquerda, ""},
        {"VLR_BC_ICMS", "Base de cálculo do ICMS", tclCurrency, 12, 2, pZerosEsquerda, ""},
        {"TRIBUTACAO", "Alíquota do ICMS ou situação tributária", tclString, 4, 0, pBrancosDireita,
         ""},
        {"VLR_ICMS", "Montante do imposto", tclCurrency, 12, 2, pZerosEsquerda, ""},
        {"BRANCO", "Brancos", tclString, 16, 0, pBrancosDireita, ""},
    });
}

void TLayOutSintegraS060I::FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) {
    TLayOutSintegra::FormatarCampoExportacao(NomeCampo, Valor);
    if (Igual(NomeCampo, "TRIBUTACAO"))
        RegraAliquota(Valor);
    if (Comeca(NomeCampo, "DTA"))
        RegraData(Valor);
    if (Comeca(NomeCampo, "VLR") || Comeca(NomeCampo, "VAL") || Comeca(NomeCampo, "QTD"))
        RemoverVirgula(Valor);
}

// ---- Record 74 ----

void TLayOutSintegraS074::DefinirCampos() {
    TLayOutSintegra::DefinirCampos();
    Declarar({
        {"REG", "Tipo do registro", tclString, 2, 0, pNenhum, "74"},
        {"DT_INVET", "Data do inventário", tclDate, 8, 0, pZerosEsquerda, ""},
        {"COD_ITEM", "Código do produto", tclString, 14, 0, pBrancosDireita, ""},
        {"QTD", "Quantidade do produto", tclCurrency, 13, 3, pZerosEsquerda, ""},
        {"VL_ITEM", "Valor bruto do produto", tclCurrency, 13, 2, pZerosEsquerda, ""},
        {"COD_POSSE", "Código de posse das mercadorias inventariadas", tclString, 1, 0, pNenhum,
         "1"},
        {"CNPJ", "CNPJ do possuidor ou proprietário", tclString, 14, 0, pZerosEsquerda, ""},
        {"IE", "Inscrição estadual do possuidor ou proprietário", tclString, 14, 0, pBrancosDireita,
         ""},
        {"UF", "Unidade da Federação do possuidor ou proprietário", tclString, 2, 0,
         pBrancosEsquerda, ""},
        {"BRANCO", "Brancos", tclString, 45, 0, pBrancosEsquerda, ""},
    });
}

void TLayOutSintegraS074::FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) {
    TLayOutSintegra::FormatarCampoExportacao(NomeCampo, Valor);
    if (Comeca(NomeCampo, "DT"))
        RegraData(Valor);
    if (Comeca(NomeCampo, "VL") || Comeca(NomeCampo, "AL") || Comeca(NomeCampo, "QT"))
        RemoverVirgula(Valor);
}

// ---- Record 75 ----

void TLayOutSintegraS075::DefinirCampos() {
    TLayOutSintegra::DefinirCampos();
    Declarar({
        {"REG", "Tipo do registro", tclString, 2, 0, pBrancosEsquerda, "75"},
        {"DT_INI", "Data inicial do período de validade das informações", tclDate, 8, 0,
         pZerosEsquerda, ""},
        {"DT_FIN", "Data final do período de validade das informações", tclDate, 8, 0,
         pZerosEsquerda, ""},
        {"COD_ITEM", "Código do produto ou serviço", tclString, 14, 0, pBrancosDireita, ""},
        {"NCM", "Codificação da Nomenclatura Comum do Mercosul", tclString, 8, 0, pZerosEsquerda,
         ""},
        {"DESCR_ITEM", "Descrição do produto ou serviço", tclString, 53, 0, pBrancosDireita, ""},
        {"UND_COM", "Unidade de medida de comercialização", tclString, 6, 0, pBrancosDireita, ""},
        {"ALIQ_IPI", "Alíquota do IPI", tclCurrency, 5, 2, pZerosEsquerda, ""},
        {"ALIQ_ICMS", "Alíquota do ICMS aplicável nas operações internas", tclCurrency, 4, 2,
         pZerosEsquerda, ""},
        {"VL_BC_ICMS_RED", "Redução da base de cálculo do ICMS", tclCurrency, 5, 2, pZerosEsquerda,
         ""},
        {"VL_BC_ICMS_ST", "Base de cálculo do ICMS de substituição tributária", tclCurrency, 13, 2,
         pZerosEsquerda, ""},
    });
}

void TLayOutSintegraS075::FormatarCampoExportacao(const QString& NomeCampo, QString& Valor) {
    TLayOutSintegra::FormatarCampoExportacao(NomeCampo, Valor);
    if (Comeca(NomeCampo, "DT"))
        RegraData(Valor);
    if (Comeca(NomeCampo, "VL") || Comeca(NomeCampo, "AL"))
        RemoverVirgula(Valor);
}

// ---- Record 90 ----

void TLayOutSintegraS090::DefinirCampos() {
    TLayOutSintegra::DefinirCampos();
    Declarar({
        {"REG", "Tipo do registro", tclString, 2, 0, pBrancosEsquerda, "90"},
        {"CNPJ", "CNPJ do informante", tclString, 14, 0, pZerosEsquerda, ""},
        {"IE", "Inscrição estadual do informante", tclString, 14, 0, pBrancosDireita, ""},
        {"REG_S050", "Tipo do registro totalizado", tclString, 2, 0, pNenhum, "50"},
        {"REG_TOTAL_S050", "Total de registros 50", tclInteger, 8, 0, pZerosEsquerda, ""},
        {"REG_S054", "Tipo do registro totalizado", tclString, 2, 0, pNenhum, "54"},
        {"REG_TOTAL_S054", "Total de registros 54", tclInteger, 8, 0, pZerosEsquerda, ""},
        {"REG_S060", "Tipo do registro totalizado", tclString, 2, 0, pNenhum, "60"},
        {"REG_TOTAL_S060", "Total de registros 60", tclInteger, 8, 0, pZerosEsquerda, ""},
        {"REG_S074", "Tipo do registro totalizado", tclString, 2, 0, pNenhum, "74"},
        {"REG_TOTAL_S074", "Total de registros 74", tclInteger, 8, 0, pZerosEsquerda, ""},
        {"REG_S075", "Tipo do registro totalizado", tclString, 2, 0, pNenhum, "75"},
        {"REG_TOTAL_S075", "Total de registros 75", tclInteger, 8, 0, pZerosEsquerda, ""},
        {"REG_S099", "Tipo do registro totalizado", tclString, 2, 0, pNenhum, "99"},
        {"REG_TOTAL_S099", "Total geral de registros do arquivo", tclInteger, 8, 0, pZerosEsquerda,
         ""},
        {"BRANCO", "Brancos", tclString, 35, 0, pBrancosEsquerda, ""},
        {"REG_TOTAL_S090", "Número de registros tipo 90", tclInteger, 1, 0, pNenhum, "1"},
    });
}
