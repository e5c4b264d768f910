/*
 * Describes a service-invoice detail line as constant tables and puts the values read from it into
 * the form the row needs. A version's DefinirCampos calls AdicionarCamposNFS, which declares the
 * common fields, that version's tail and the document columns, in this order and under one running
 * number. Values then pass through FormatarCampoImportacao, which picks its work by field name, so
 * a date or description renamed in a table must be renamed there too. TratarErro passes a rejected
 * line to the base together with the current business object.
 */
#include "U_LayOutNFSDet.h"

#include <iterator>

namespace {

// One row of the tables below, holding what one AdicionarCampo call needs. The rows are filled by
// position, so a member added or moved here shifts the meaning of the values in every table; a new
// one belongs at the end, with a default.
struct TCampoNFS {
    int Numero;
    // UTF-8, since some names of version 003 carry accents and are decoded with fromUtf8. It is
    // also the name used under version 002 when NomeV002 is null.
    const char* Nome;
    TTipoCampoLayout Tipo;
    // Width in characters, equal to Fim - Inicio + 1: the issue date at 10 to 23 has 14.
    int Tamanho;
    // How many of the last digits are decimals, as the file writes amounts without a decimal
    // point: with 2, the digits 000000000012345 mean 123.45.
    int Decimal;
    // First position on the line, counted from 1. In the file's own fields each starts right after
    // the previous one ends, so widening one means moving all that follow.
    int Inicio;
    // Last position, itself part of the field.
    int Fim;
    // Default as text. For dates it is written DD/MM/AAAA, not in the file's AAAAMMDD, which is
    // why FormatarCampoImportacao has to recognise 30/12/1899 and leave it alone.
    const char* Padrao;
    bool Obrigatorio;
    const char* Descricao;
    // The name version 002 writes (upper case for some fields).
    const char* NomeV002 = nullptr;
};

// Fields 1 to 47, alike in every version but for the upper-case names of version 002.
const TCampoNFS kCamposComuns[] = {
    {1, "REG", tclInteger, 1, 0, 1, 1, "", true,
     "Será preenchido com valor “2”, indicando linha de detalhe.", "REG"},
    {2, "NUM_DOCTO_FISCAL", tclInteger, 8, 0, 2, 9, "", true, "Número da NFS-e, 8 posições.",
     "NUM_DOCTO_FISCAL"},
    {3, "DTA_DOCTO_FISCAL", tclDate, 14, 0, 10, 23, "", true,
     "Data/hora de emissão da NFS-e no formato AAAAMMDDHHmmSS.", "DTA_DOCTO_FISCAL"},
    {4, "CODIGO_VERIFICACAO_NFSE", tclString, 8, 0, 24, 31, "", true,
     "Código de Verificação da NFS-e com 8 posições.", "CODIGO_VERIFICACAO_NFSE"},
    {5, "TIPO_RPS", tclString, 5, 0, 32, 36, "", true, "Tipo do RPS com 05 posições.", "TIPO_RPS"},
    {6, "SERIE_RPS", tclString, 5, 0, 37, 41, "", true, "Série do RPS com 05 posições",
     "SERIE_RPS"},
    {7, "NUMERO_RPS", tclString, 12, 0, 42, 53, "", true, "Número do RPS com 12 posições.",
     "NUMERO_RPS"},
    {8, "Dta_Emissao_RPS", tclDate, 8, 0, 54, 61, "30/12/1899", true,
     "Data de emissão do RPS no formato AAAAMMDD.", "Dta_Emissao_RPS"},
    {9, "Insc_Mun_Fornecedor", tclString, 8, 0, 62, 69, "", true,
     "Inscrição Municipal do Prestador, com 8 posições.", "Insc_Mun_Fornecedor"},
    {10, "Indicador_CPF_CNPJ_Prestador", tclString, 1, 0, 70, 70, "", true,
     "Tipo CPF/CNPJ do Prestador: 1 para CPF. 2 para CNPJ.", "Indicador_CPF_CNPJ_Prestador"},
    {11, "CNPJ_PRESTADOR", tclString, 14, 0, 71, 84, "", true,
     "CNPJ do Prestador com 14 posições ou CPF do Prestador com 11 posições. Sem formatação.",
     "CNPJ_PRESTADOR"},
    {12, "Nome_Prestador", tclString, 75, 0, 85, 159, "", true, "Razão Social do Prestador.",
     "Nome_Prestador"},
    {13, "Tipo_Endereco_Prestador", tclString, 3, 0, 160, 162, "", true,
     "Tipo do Endereço do Prestador.", "Tipo_Endereco_Prestador"},
    {14, "Endereco_Prestador", tclString, 50, 0, 163, 212, "", true, "Endereço do Prestador.",
     "Endereco_Prestador"},
    {15, "Numero_Endereco_Prestador", tclString, 10, 0, 213, 222, "", true,
     "Número do Endereço do Prestador.", "Numero_Endereco_Prestador"},
    {16, "Complemento_Endereco_Prestador", tclString, 30, 0, 223, 252, "", true,
     "Complemento do Endereço do Prestador.", "Complemento_Endereco_Prestador"},
    {17, "Bairro_Prestador", tclString, 30, 0, 253, 282, "", true, "Bairro do Prestador.",
     "Bairro_Prestador"},
    {18, "Cidade_Prestador", tclString, 50, 0, 283, 332, "", true, "Cidade do Prestador.",
     "Cidade_Prestador"},
    {19, "UF_Prestador", tclString, 2, 0, 333, 334, "", true, "UF do Prestador.", "UF_Prestador"},
    {20, "CEP_Prestador", tclString, 8, 0, 335, 342, "", true, "CEP do Prestador.",
     "CEP_Prestador"},
    {21, "Email_Prestador", tclString, 75, 0, 343, 417, "", true, "E-mail do Prestador.",
     "Email_Prestador"},
    {22, "Opcao_Pelo_Simples", tclString, 1, 0, 418, 418, "", true,
     "0=Não-Opt Simples Fed/Mun;1=Opt Simples Fed (Alíq 1,0%);2=Opt Simples Fed (Alí 0,5%);3=Opt "
     "Simples Mun;4=Opt Simples Nac",
     "Opcao_Pelo_Simples"},
    {23, "Situacao_Nota_Fiscal", tclString, 1, 0, 419, 419, "", true,
     "Situação da Nota Fiscal com 1 posição:", "Situacao_Nota_Fiscal"},
    {24, "Data_Cancelamento", tclDate, 8, 0, 420, 427, "30/12/1899", true,
     "Para NFS-e cancelada, preencher com dt cancelamento da NFS-e (no formato AAAAMMDD), caso "
     "contrário, espaços.",
     "DATA_CANCELAMENTO"},
    {25, "N_Guia", tclString, 12, 0, 428, 439, "", true,
     "Número da Guia, quitada ou em aberto, vinculada a NFS-e com 12 posições.", "N_GUIA"},
    {26, "Data_Quitacao_Guia", tclDate, 8, 0, 440, 447, "30/12/1899", true,
     "Data de quitação da guia vinculada a NFS-e no formato AAAAMMDD.", "DATA_QUITACAO_GUIA"},
    {27, "VLR_ITEM", tclDouble, 15, 2, 448, 462, "", true,
     "Valor dos Serviços, incluindo centavos (sem ponto decimal e sem R$), com 15 posições.",
     "VLR_ITEM"},
    {28, "Valor_Deducoes", tclDouble, 15, 2, 463, 477, "", true,
     "Valor das Deduções, incluindo centavos (sem ponto decimal e sem R$), com 15 posições.",
     "VALOR_DEDUCOES"},
    {29, "COD_FSERVICO", tclString, 5, 0, 478, 482, "", true,
     "Código do Serviço da Nota Fiscal com 5 posições.", "COD_FSERVICO"},
    {30, "ALQ_ISS", tclDouble, 4, 2, 483, 486, "", true,
     "Valor da Alíquota, incluindo duas casas decimais (sem ponto decimal e sem %) com 4 posições",
     "ALQ_ISS"},
    {31, "VLR_ISS", tclDouble, 15, 2, 487, 501, "", true,
     "Valor do ISS da nota fiscal, incluindo os centavos (sem ponto decimal e sem R$), com 15 "
     "posições.",
     "VLR_ISS"},
    {32, "Valor_do_Credito", tclDouble, 15, 2, 502, 516, "", true,
     "Valor do Crédito gerado, incluindo os centavos (sem ponto decimal e sem R$), com 15 "
     "posições.",
     "VALOR_DO_CREDITO"},
    {33, "ISS_Retido", tclString, 1, 0, 517, 517, "", true,
     "S (SIM) para ISS Retido. N (NÃO) para Nota Fiscal sem ISS Retido.", "ISS_RETIDO"},
    {34, "Indicador_CPF_CNPJ_Tomador", tclString, 1, 0, 518, 518, "", true,
     "Tipo CPF/CNPJ do Tomador; 1 para CPF; 2 para CNPJ; 3 para CPF não informado.",
     "INDICADOR_CPF_CNPJ_TOMADOR"},
    {35, "CNPJ_TOMADOR", tclString, 14, 0, 519, 532, "", true,
     "CNPJ do tomador com 14 posições ou CPF do tomador com 11 posições. Sem formatação.",
     "CNPJ_TOMADOR"},
    {36, "Inscricao_Municipal_Tomador", tclString, 8, 0, 533, 540, "", true,
     "Inscrição Municipal do Tomador, com 8 posições.", "INSCRICAO_MUNICIPAL_TOMADOR"},
    {37, "Inscricao_Estadual_Tomador", tclString, 12, 0, 541, 552, "", true,
     "Inscrição Estadual do Tomador com 12 posições.", "INSCRICAO_ESTADUAL_TOMADOR"},
    {38, "Nome_Tomador", tclString, 75, 0, 553, 627, "", true, "Razão Social do Tomador.",
     "NOME_TOMADOR"},
    {39, "Tipo_Endereco_Tomador", tclString, 3, 0, 628, 630, "", true,
     "Caso não tenha valor, será preenchido com espaços até o máximo de posições.",
     "TIPO_ENDERECO_TOMADOR"},
    {40, "Endereco_Tomador", tclString, 50, 0, 631, 680, "", true,
     "Caso não tenha valor, será preenchido com espaços até o máximo de posições.",
     "ENDERECO_TOMADOR"},
    {41, "Numero_Endereco_Tomador", tclString, 10, 0, 681, 690, "", true,
     "Caso não tenha valor, será preenchido com espaços até o máximo de posições.",
     "NUMERO_ENDERECO_TOMADOR"},
    {42, "Complemento_Endereco_Tomador", tclString, 30, 0, 691, 720, "", true,
     "Caso não tenha valor, será preenchido com espaços até o máximo de posições.",
     "COMPLEMENTO_ENDERECO_TOMADOR"},
    {43, "Bairro_Tomador", tclString, 30, 0, 721, 750, "", true,
     "Caso não tenha valor, será preenchido com espaços até o máximo de posições.",
     "BAIRRO_TOMADOR"},
    {44, "Cidade_Tomador", tclString, 50, 0, 751, 800, "", true,
     "Caso não tenha valor, será preenchido com espaços até o máximo de posições.",
     "CIDADE_TOMADOR"},
    {45, "UF_Tomador", tclString, 2, 0, 801, 802, "", true,
     "Caso não tenha valor, será preenchido com espaços até o máximo de posições.", "UF_TOMADOR"},
    {46, "CEP_Tomador", tclString, 8, 0, 803, 810, "", true,
     "Caso não tenha valor, será preenchido com espaços até o máximo de posições.", "CEP_TOMADOR"},
    {47, "Email_Tomador", tclString, 75, 0, 811, 885, "", false,
     "Caso não tenha valor, será preenchido com espaços até o máximo de posições.",
     "EMAIL_TOMADOR"},
};

// Version 001 has only the description after the common fields, which end at position 885, so it
// starts at 886 and the line ends at 1005.
const TCampoNFS kFinalV001[] = {
    {48, "DES_COMPLEMENTAR", tclString, 120, 0, 886, 1005, "", true, "Descritivo dos serviços."},
};

// Version 002 puts three fields of 8, 15 and 15 characters before the description, which therefore
// moves by 38 positions, from 886 to 924. These rows give no NomeV002, as the table belongs to a
// single version and Nome is already the final name.
const TCampoNFS kFinalV002[] = {
    {48, "NOTA_SUBSTITUTA", tclInteger, 8, 0, 886, 893, "", true,
     "NFS-e substituta. Caso a NFS-e não tenha sido substituída o conteúdo estará vazio."},
    {49, "ISS_RECOLHIDO_POR_GUIA_NFSE", tclDouble, 15, 2, 894, 908, "", true,
     "Valor pago/recolhido, incluindo centavos (sem ponto decimal e sem R$), com 15 posições."},
    {50, "ISS_A_RECOLHER", tclDouble, 15, 2, 909, 923, "", true,
     "Valor a recolher, incluindo centavos (sem ponto decimal e sem R$), com 15 posições."},
    {51, "DES_COMPLEMENTAR", tclString, 120, 0, 924, 1043, "", true, "Descritivo dos serviços."},
};

// Version 003 keeps the positions of version 002 up to 923, then adds 1 + 14 + 8 + 75 + 15 = 113
// characters before the description, moving it from 924 to 1037. The first three fields have the
// same place but other names, with blanks instead of underscores, and are not mandatory here, so
// code that looks them up by name must know the version.
const TCampoNFS kFinalV003[] = {
    {48, "Nota Substituta", tclInteger, 8, 0, 886, 893, "", false,
     "NFS-e substituta. Caso a NFS-e não tenha sido substituída o conteúdo estará vazio."},
    {49, "ISS recolhido por Guia NFS-e", tclDouble, 15, 2, 894, 908, "", false,
     "Valor pago/recolhido, incluindo centavos (sem ponto decimal e sem R$), com 15 posições."},
    {50, "ISS a recolher", tclDouble, 15, 2, 909, 923, "", false,
     "Valor a recolher, incluindo centavos (sem ponto decimal e sem R$), com 15 posições."},
    {51, "Indicador de CPF/CNPJ do Intermediário", tclString, 1, 0, 924, 924, "", true,
     "CPF/CNPJ do Intermediário. 1 para CPF. 2 para CNPJ. Não preenchido caso intermediário não "
     "informado."},
    {52, "CPF/CNPJ do Intermediário", tclString, 14, 0, 925, 938, "", true,
     "CNPJ do intermediário (14 posições)/CPF do tomador (11 posições). Sem formatação. Se não "
     "fornecido, zero nas 8 posições."},
    {53, "Inscrição Municipal do Intermediário", tclString, 8, 0, 939, 946, "", true,
     "Inscrição Municipal do Tomador, com 8 posições. Caso não fornecido, terá zeros até completar "
     "as 8 posições."},
    {54, "Razão Social do Intermediário", tclString, 75, 0, 947, 1021, "", true,
     "Razão Social do Intermediário."},
    {55, "Repasse do Plano de Saúde", tclDouble, 15, 2, 1022, 1036, "", true,
     "Repasse do Plano de Saúde, incluindo centavos (sem ponto decimal e sem R$), com 15 "
     "posições."},
    {56, "DES_COMPLEMENTAR", tclString, 120, 0, 1037, 1156, "", true, "Descritivo dos serviços."},
};

// The service document and its item: past the end of every line, so each takes its default.
const TCampoNFS kColunasDocumento[] = {
    {49, "FLG_DOCTO_FISCAL", tclString, 1, 0, 11101, 11101, "", false, "Tipo documento."},
    {50, "FLG_PAGTO", tclString, 1, 0, 11102, 11102, "0", false,
     "Flag Indicador do Tipo de Pagamento: 0. A vista; 1. A prazo; 9. Sem pagamentos"},
    {51, "DTA_ENT_SAI_EXEC_SERV", tclDate, 10, 0, 11103, 11112, "", false,
     "Data de Entrada/Saída ou da Execução do Serviço."},
    {52, "COD_FCONTRIBUINTE", tclString, 14, 0, 11113, 11126, "", false,
     "Codigo de identificação do contribuinte."},
    {53, "COD_FESTABELECIMENTO", tclString, 14, 0, 11113, 11126, "", false,
     "Codigo de identificação do estabelecimento."},
    {54, "COD_FPARTICIPANTE", tclString, 14, 0, 11113, 11126, "", false,
     "Codigo de identificação do participante."},
    {55, "FLG_EMITENTE", tclString, 1, 0, 11127, 11127, "", false,
     "Flag Indicador do Emitente: 0.Emissão Propria; 1. Emissão de Terceiros."},
    {56, "COD_FSITUACAO", tclString, 2, 0, 11128, 11129, "00", false, "Codigo da Situação."},
    {57, "COD_FMODELO", tclString, 2, 0, 11130, 11131, "55", false, "Codigo do Modelo."},
    {58, "COD_FDOCTO_FISCAL", tclString, 10, 0, 11132, 11141, "0", false,
     "Codigo do Documento Fiscal."},
    {59, "CHV_ESCRITA", tclInteger, 6, 0, 11142, 11147, "0", false, "Chave do Periodo de Escrita."},
    {60, "COD_FDOCTO_FISCAL_ITEM", tclInteger, 3, 0, 11148, 11150, "1", true,
     "Numero do Item do Documento Fiscal."},
    {61, "COD_FSISTEMA", tclString, 10, 0, 11151, 11160, "LEDRAVON01", false,
     "Codigo do Sistema de Origem."},
    {62, "COD_FTIPO_ATIV_ITEM", tclInteger, 2, 0, 11161, 11162, "9", false, "Codigo Tipo do Item."},
    {63, "COD_FPRODUTO", tclString, 60, 0, 11163, 11222, "", false,
     "Codigo do Produto ou Servico."},
    {64, "COD_FCST_PIS", tclInteger, 2, 0, 11223, 11224, "73", false,
     "Codigo da Situação Tributaria do PIS."},
    {65, "COD_FCST_COFINS", tclInteger, 2, 0, 11225, 11226, "73", false,
     "Codigo da Situação Tributaria do COFINS."},
    {66, "UND_ITEM", tclString, 6, 0, 11227, 11232, "", false, "Unidade do Item."},
    {67, "COD_FNCM", tclString, 8, 0, 11233, 11240, "", false,
     "Codigo Nomeclatura Comum do Mercosul."},
    {68, "COD_FTIPI", tclInteger, 3, 0, 11241, 11243, "0", false, "Codigo Exceção IPI."},
    {69, "COD_FCST_ICMS", tclString, 3, 0, 11244, 11246, "", false, "Codigo Situação Tributaria."},
    {70, "COD_FCFOP", tclInteger, 4, 0, 11247, 11250, "1", false,
     "Codigo Fiscal de Operação e Prestação."},
    {71, "FLG_STATUS_REG", tclInteger, 1, 0, 11251, 11251, "0", false,
     "Situação Registro: 0.Importado; 1. Inserido; 2. Editado; 9. Inativo."},
    {72, "NUM_ITEM_ORIGINAL", tclInteger, 8, 0, 11252, 11259, "", false,
     "Numero Item Docto Fiscal Original."},
    {73, "QTD_ITEM", tclInteger, 8, 0, 11260, 11267, "", false, "Quantidade de ítens."},
    {74, "VLR_DOCTO_FISCAL", tclDouble, 8, 2, 11268, 11275, "", false, "Valor do documento."},
    {75, "COD_FMUNICIPIO_EST", tclInteger, 7, 0, 11276, 11282, "", false,
     "Codigo do Município do Estabelecimento."},
    {76, "COD_FMUNICIPIO_PART", tclInteger, 7, 0, 11283, 11289, "", false,
     "Codigo do Município do Participante."},
};

}  // namespace

// The version classes add nothing in their constructors, so these three settings are the starting
// point of every version; versions differ only in the fields they declare.
TLayOutNFSDet::TLayOutNFSDet(QObject* parent) : TLayoutBase(parent) {
    SetTipoSeparadorCampos(QString());
    SetTipoInicializadorLinha(QString());
    SetTipoFinalizadorLinha(QString());
}

// Fills the whole layout in one call. It must run once per definition, after the base's
// DefinirCampos, because its numbering always starts again at 1. DES_COMPLEMENTAR closes every
// tail, so the document columns always follow it.
void TLayOutNFSDet::AdicionarCamposNFS(TVersaoNFS Versao) {
    // The field number comes from this counter and not from the row's Numero: the tails have 1, 4
    // or 9 fields, so the number of a document column depends on the version.
    int idx = 0;
    // The name is passed apart from the row because only the caller knows which spelling the
    // version uses. The counter is captured by reference so that it runs on through all three
    // loops.
    const auto adicionar = [this, &idx](const TCampoNFS& c, const char* Nome) {
        ++idx;
        AdicionarCampo(idx, QString::fromUtf8(Nome), QString::fromUtf8(c.Descricao), c.Tipo,
                       c.Tamanho, c.Decimal, c.Inicio, c.Fim, QString::fromUtf8(c.Padrao),
                       c.Obrigatorio, QString(), opEsquerda, false);
    };
    // Field 24 is Data_Cancelamento in versions 001 and 003 and DATA_CANCELAMENTO in 002, while
    // field 8 stays Dta_Emissao_RPS in all of them. Order and positions do not change with the
    // name.
    for (const TCampoNFS& c : kCamposComuns)
        adicionar(c, Versao == vnV002 && c.NomeV002 != nullptr ? c.NomeV002 : c.Nome);
    // The tails are arrays of different lengths, so a pair of pointers lets one loop walk
    // whichever is chosen. Version 001 is the starting choice and stays for any value other than
    // vnV002 and vnV003; a new version needs its own branch here.
    const TCampoNFS* inicio = std::begin(kFinalV001);
    const TCampoNFS* fim = std::end(kFinalV001);
    if (Versao == vnV002) {
        inicio = std::begin(kFinalV002);
        fim = std::end(kFinalV002);
    } else if (Versao == vnV003) {
        inicio = std::begin(kFinalV003);
        fim = std::end(kFinalV003);
    }
    for (const TCampoNFS* c = inicio; c != fim; ++c)
        adicionar(*c, c->Nome);
    // With 48, 51 or 56 fields already declared, these 28 columns get the numbers 49 to 76 in
    // version 001, 52 to 79 in 002 and 57 to 84 in 003. Their positions start at 11101, far beyond
    // 1156, where the longest version ends.
    for (const TCampoNFS& c : kColunasDocumento)
        adicionar(c, c.Nome);
}

// Changes Valor in place, or leaves it as it came. The base's own formatting is not called, so
// what is done here is all that happens to a value at this step.
void TLayOutNFSDet::FormatarCampoImportacao(const QString& NomeCampo, QString& Valor,
                                            TTipoCampoLayout /*Tipo*/) {
    // Every field of every line comes here: the names this changes all start with a "D", and
    // are compared without a folded copy.
    if (NomeCampo.isEmpty() || NomeCampo.front().toUpper() != QLatin1Char('D'))
        return;
    // Ignoring case lets one test serve both spellings of a date field, such as Data_Quitacao_Guia
    // and DATA_QUITACAO_GUIA.
    const auto eh = [&NomeCampo](QLatin1String Nome) {
        return NomeCampo.compare(Nome, Qt::CaseInsensitive) == 0;
    };
    // Only the four dates that come from the file are listed. DTA_ENT_SAI_EXEC_SERV also starts
    // with a D but is a document column, not read from the line, and passes unchanged.
    if (eh(QLatin1String("DTA_DOCTO_FISCAL")) || eh(QLatin1String("DTA_EMISSAO_RPS")) ||
        eh(QLatin1String("DATA_CANCELAMENTO")) || eh(QLatin1String("DATA_QUITACAO_GUIA"))) {
        // Blank dates stay blank, and the empty date is already in its final form. Without the
        // second test 30/12/1899 would be cut up as if it were AAAAMMDD and come out as
        // 18/2//30/1.
        if (Valor.trimmed().isEmpty() || Valor == QLatin1String("30/12/1899"))
            return;
        // AAAAMMDD, the issue date's time dropped.
        const QString d = Valor.left(8);
        // Day from offset 6, month from offset 4, year from the first four: 20240315143000 is cut
        // to 20240315 and becomes 15/03/2024. The pieces are moved without checking that they are
        // digits or form a real date.
        Valor = d.mid(6, 2) + QLatin1Char('/') + d.mid(4, 2) + QLatin1Char('/') + d.left(4);
    } else if (NomeCampo == QLatin1String("DES_COMPLEMENTAR")) {
        // Pairs are replaced from left to right: A||B becomes A B, four bars give two blanks, and
        // a single bar is kept.
        Valor.replace(QLatin1String("||"), QLatin1String(" "));
    }
}

// Callers give only the messages and the line; the business object is added here for the base's
// overload that takes one. The pointer is only lent, and the layout keeps the object.
void TLayOutNFSDet::TratarErro(const QString& Mensagem1, const QString& Mensagem2, int Linha) {
    TLayoutBase::TratarErro(FObjetoNegocio.get(), Mensagem1, Mensagem2, Linha);
}
