#pragma once

// The data the benches generate for a taxpayer's month: the lines of an ERP integration file,
// the text of a received NF-e and staged NF-e ready for the integration. The benches of each
// stage and the bench of the whole month build their inputs here.

#include <QDate>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <utility>

#include "U_CatalogoIntegracaoFiscal.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_EDoctoFiscal.h"
#include "U_Field.h"
#include "U_FuncoesBasicas.h"
#include "U_ListaFilhos.h"
#include "U_VorstalException.h"

namespace GeradoresMes {

// A valid CNPJ from its first twelve digits.
inline QString Cnpj(const QString& base) {
    return base + FuncoesBasicas::DigitosCNPJ(base);
}

// The head office CNPJ of number n under the prefix of two digits.
inline QString CnpjNumero(int prefixo, int n) {
    return Cnpj(QStringLiteral("%1%2")
                    .arg(prefixo, 2, 10, QLatin1Char('0'))
                    .arg(n, 6, 10, QLatin1Char('0')) +
                QStringLiteral("0001"));
}

// ------------------------------------------------------------------ ERP integration file

// The ECF units one establishment can number (a three-digit code).
constexpr int kEcfsPorEstabelecimento = 999;

// The make-up of an ERP file for one taxpayer and month: its registers, then documents of
// ItensPorDocumento items each, and Z reductions for the rest of the lines (at most one per
// ECF unit and day).
struct TArquivoErp {
    QString Contribuinte;
    QDate Mes;  // the month's first day
    int Linhas = 0;
    int Participantes = 1;
    int Produtos = 1;
    int Documentos = 1;
    int ItensPorDocumento = 40;
    // Plain: output invoices of items at ICMS 18 % alone. Varied: sales and purchases in turn,
    // the sales with ST, IPI and, to other states, DIFAL; the purchases with ICMS and IPI
    // credits and PIS/COFINS credit CSTs.
    bool Variado = false;
};

// The participants' municipalities, a capital of each of six states (São Paulo first).
inline QString MunicipioParticipante(const TArquivoErp& a, int i) {
    static const char* const kMunicipios[] = {"3304557", "3550308", "3106200",
                                              "4106902", "4314902", "2927408"};
    return QString::fromLatin1(a.Variado ? kMunicipios[i % 6] : kMunicipios[0]);
}

inline QString ParticipanteErp(int i) {
    return Cnpj(QStringLiteral("%1").arg(60000000 + i, 8, 10, QLatin1Char('0')) +
                QStringLiteral("0001"));
}

// A day of the month as the file writes it (DDMMYYYY).
inline QString DiaErp(const QDate& mes, int dia) {
    return QDate(mes.year(), mes.month(), dia).toString(QStringLiteral("ddMMyyyy"));
}

// A line of the record with the given values at their fields' positions, empty elsewhere,
// ending at the last field given.
inline QString LinhaRegistro(const char* registro,
                             const QList<std::pair<const char*, QString>>& valores) {
    const QString reg = QString::fromLatin1(registro);
    const auto defs = IntegracaoFiscal::Campos(reg);
    QStringList partes(qsizetype(defs.size()));
    partes[0] = reg;
    qsizetype ultimo = 1;
    for (const auto& [nome, valor] : valores)
        for (std::size_t i = 0; i < defs.size(); ++i)
            if (qstrcmp(defs[i].Nome, nome) == 0) {
                partes[qsizetype(i)] = valor;
                ultimo = std::max(ultimo, qsizetype(i) + 1);
            }
    return partes.mid(0, ultimo).join(QLatin1Char('|'));
}

// The taxes of item i of document d in a varied file (values of an item of 10,00).
inline QList<std::pair<const char*, QString>> TributosItemVariado(bool venda, bool interestadual,
                                                                  int i) {
    const QString uf = interestadual ? QStringLiteral("6") : QStringLiteral("5");
    const QString ufEntrada = interestadual ? QStringLiteral("2") : QStringLiteral("1");
    if (!venda)
        return {{"COD_FCST_ICMS", QStringLiteral("000")},
                {"COD_FCFOP", ufEntrada + QStringLiteral("102")},
                {"VLR_BASE_CALC_ICMS", QStringLiteral("10,00")},
                {"ALQ_ICMS", QStringLiteral("12,00")},
                {"VLR_ICMS", QStringLiteral("1,20")},
                {"COD_FCST_IPI", QStringLiteral("00")},
                {"VLR_BASE_CALC_IPI", QStringLiteral("10,00")},
                {"ALQ_IPI", QStringLiteral("5,00")},
                {"VLR_IPI", QStringLiteral("0,50")},
                {"COD_FCST_PIS", QStringLiteral("50")},
                {"VLR_BASE_CALC_PIS", QStringLiteral("10,00")},
                {"ALQ_PIS", QStringLiteral("1,65")},
                {"VLR_PIS", QStringLiteral("0,17")},
                {"COD_FCST_COFINS", QStringLiteral("50")},
                {"VLR_BASE_CALC_COFINS", QStringLiteral("10,00")},
                {"ALQ_COFINS", QStringLiteral("7,60")},
                {"VLR_COFINS", QStringLiteral("0,76")},
                {"COD_FNAT_BC_CRED", QStringLiteral("01")},
                {"COD_FTIPO_CREDITO", QStringLiteral("101")}};
    QList<std::pair<const char*, QString>> t = {{"COD_FCST_PIS", QStringLiteral("1")},
                                                {"VLR_BASE_CALC_PIS", QStringLiteral("10,00")},
                                                {"ALQ_PIS", QStringLiteral("1,65")},
                                                {"VLR_PIS", QStringLiteral("0,17")},
                                                {"COD_FCST_COFINS", QStringLiteral("1")},
                                                {"VLR_BASE_CALC_COFINS", QStringLiteral("10,00")},
                                                {"ALQ_COFINS", QStringLiteral("7,60")},
                                                {"VLR_COFINS", QStringLiteral("0,76")},
                                                {"VLR_BASE_CALC_ICMS", QStringLiteral("10,00")},
                                                {"ALQ_ICMS", QStringLiteral("18,00")},
                                                {"VLR_ICMS", QStringLiteral("1,80")}};
    switch (i % 4) {
        case 0:  // under ST
            t << std::pair{"COD_FCST_ICMS", QStringLiteral("010")}
              << std::pair{"COD_FCFOP", uf + QStringLiteral("401")}
              << std::pair{"VLR_BASE_CALC_ICMS_ST", QStringLiteral("14,00")}
              << std::pair{"ALQ_ICMS_ST", QStringLiteral("18,00")}
              << std::pair{"VLR_ICMS_ST", QStringLiteral("0,72")};
            break;
        case 1:  // with IPI
            t << std::pair{"COD_FCST_ICMS", QStringLiteral("000")}
              << std::pair{"COD_FCFOP", uf + QStringLiteral("101")}
              << std::pair{"COD_FCST_IPI", QStringLiteral("50")}
              << std::pair{"VLR_BASE_CALC_IPI", QStringLiteral("10,00")}
              << std::pair{"ALQ_IPI", QStringLiteral("10,00")}
              << std::pair{"VLR_IPI", QStringLiteral("1,00")};
            break;
        default:  // DIFAL and FCP when to another state
            t << std::pair{"COD_FCST_ICMS", QStringLiteral("000")}
              << std::pair{"COD_FCFOP", uf + QStringLiteral("102")};
            if (interestadual)
                t << std::pair{"ALQ_RECOLHIMENTO_DIFAL_DEST", QStringLiteral("6,00")}
                  << std::pair{"VLR_DIFAL_DEST", QStringLiteral("0,60")}
                  << std::pair{"ALQ_FUNDO_POBREZA", QStringLiteral("2,00")}
                  << std::pair{"VLR_FUNDO_POBREZA", QStringLiteral("0,20")};
    }
    return t;
}

// An amount of the file ("1234,56") in cents, and back.
inline qint64 CentavosErp(const QString& v) {
    QString digitos = v;
    digitos.remove(QLatin1Char(','));
    return digitos.toLongLong();
}

inline QString ValorErp(qint64 centavos) {
    return QStringLiteral("%1,%2").arg(centavos / 100).arg(centavos % 100, 2, 10, QLatin1Char('0'));
}

// The sum of a field over the items' values, in cents.
inline qint64 TotalItens(const QList<QList<std::pair<const char*, QString>>>& itens,
                         const char* campo) {
    qint64 total = 0;
    for (const auto& item : itens)
        for (const auto& [nome, valor] : item)
            if (qstrcmp(nome, campo) == 0)
                total += CentavosErp(valor);
    return total;
}

// The file's lines, each handed to Linha as it is made (a file of a million lines is written
// without being kept); the counts of each kind make the size's lines with the header and the
// trailer.
inline void ArquivoErp(const TArquivoErp& n, const std::function<void(const QString&)>& Linha) {
    const QString t = n.Contribuinte;
    const QString chave = n.Mes.toString(QStringLiteral("yyyyMM"));
    const int dias = std::min(28, n.Mes.daysInMonth());
    int feitas = 0;
    const auto l = [&](const QString& texto) {
        ++feitas;
        Linha(texto);
    };
    l(QStringLiteral("ZQ00|%1|%2|%3|TARQUELO01")
          .arg(t, DiaErp(n.Mes, 1), DiaErp(n.Mes, n.Mes.daysInMonth())));
    for (const char* u : {"UN", "KG"})
        l(LinhaRegistro("ZQ01", {{"COD_FCONTRIBUINTE", t},
                                 {"COD_FUNIDADE", QString::fromLatin1(u)},
                                 {"DES_UNIDADE", QStringLiteral("Unidade")}}));
    l(LinhaRegistro("ZQ02", {{"COD_FCONTRIBUINTE", t},
                             {"COD_FESTABELECIMENTO", t},
                             {"NOM_ESTABELECIMENTO", QStringLiteral("Matriz")},
                             {"COD_FUF", QStringLiteral("SP")},
                             {"NUM_IE_ESTABELECIMENTO", QStringLiteral("111222330331")},
                             {"COD_FMUNICIPIO", QStringLiteral("3550308")},
                             {"END_LOGR_ESTABELECIMENTO", QStringLiteral("Rua E")},
                             {"END_NUM_ESTABELECIMENTO", QStringLiteral("2")},
                             {"END_BAIRRO_ESTABELECIMENTO", QStringLiteral("Centro")},
                             {"END_CEP", QStringLiteral("01001000")},
                             {"END_FONE", QStringLiteral("1133334444")},
                             {"END_FAX", QStringLiteral("1133334445")},
                             {"NOM_FANTASIA", QStringLiteral("Matriz")}}));
    for (int i = 1; i <= n.Participantes; ++i)
        l(LinhaRegistro("ZQ03", {{"COD_FCONTRIBUINTE", t},
                                 {"COD_FPARTICIPANTE", ParticipanteErp(i)},
                                 {"NOM_PARTICIPANTE", QStringLiteral("Participante %1").arg(i)},
                                 {"COD_FMUNICIPIO", MunicipioParticipante(n, i)},
                                 {"END_LOGR_PARTICIPANTE", QStringLiteral("Rua P%1").arg(i)},
                                 {"END_NUM_PARTICIPANTE", QStringLiteral("1")},
                                 {"END_BAIRRO_PARTICIPANTE", QStringLiteral("Centro")}}));
    for (int i = 1; i <= n.Produtos; ++i)
        l(LinhaRegistro("ZQ04", {{"COD_FCONTRIBUINTE", t},
                                 {"COD_FPRODUTO", QStringLiteral("P%1").arg(i)},
                                 {"DES_PRODUTO", QStringLiteral("Produto %1").arg(i)},
                                 {"UND_PRODUTO", QStringLiteral("UN")}}));
    const int itens = n.ItensPorDocumento;
    const QString valorMerc = QStringLiteral("%1,00").arg(10 * itens);
    QList<QList<std::pair<const char*, QString>>> linhasItens;
    linhasItens.reserve(itens);
    for (int d = 1; d <= n.Documentos; ++d) {
        const int numPart = (d - 1) % n.Participantes + 1;
        const QString part = ParticipanteErp(numPart);
        const QString dia = DiaErp(n.Mes, (d - 1) % dias + 1);
        const bool venda = !n.Variado || d % 2 == 0;
        const bool interestadual = n.Variado && MunicipioParticipante(n, numPart).left(2) != "35";
        const QString flg = venda ? QStringLiteral("3") : QStringLiteral("2");
        linhasItens.clear();
        for (int i = 1; i <= itens; ++i) {
            QList<std::pair<const char*, QString>> item = {
                {"COD_FCONTRIBUINTE", t},
                {"COD_FESTABELECIMENTO", t},
                {"COD_FDOCTO_FISCAL", QString::number(d)},
                {"FLG_DOCTO_FISCAL", flg},
                {"COD_FDOCTO_FISCAL_ITEM", QString::number(i)},
                {"COD_FPRODUTO", QStringLiteral("P%1").arg((d * itens + i) % n.Produtos + 1)},
                {"QTD_ITEM", QStringLiteral("1,00")},
                {"VLR_ITEM", QStringLiteral("10,00")},
                {"COD_FPARTICIPANTE", part},
                {"COD_FTIPO_ATIV_ITEM", QStringLiteral("0")},
                {"NUM_ITEM_ORIGINAL", QString::number(i)},
                {"CHV_ESCRITA", chave}};
            if (n.Variado)
                item << TributosItemVariado(venda, interestadual, i);
            else
                item << std::pair{"COD_FCST_ICMS", QStringLiteral("000")}
                     << std::pair{"COD_FCFOP", QStringLiteral("5102")}
                     << std::pair{"VLR_BASE_CALC_ICMS", QStringLiteral("10,00")}
                     << std::pair{"ALQ_ICMS", QStringLiteral("18,00")}
                     << std::pair{"VLR_ICMS", QStringLiteral("1,80")}
                     << std::pair{"COD_FCST_PIS", QStringLiteral("1")}
                     << std::pair{"COD_FCST_COFINS", QStringLiteral("1")};
            linhasItens << item;
        }
        // The header carries its items' totals as the ERP writes them: the document's value is
        // the goods' with the IPI and the ICMS-ST charged on them.
        const qint64 ipi = TotalItens(linhasItens, "VLR_IPI");
        const qint64 icmsSt = TotalItens(linhasItens, "VLR_ICMS_ST");
        QList<std::pair<const char*, QString>> capa = {
            {"COD_FCONTRIBUINTE", t},
            {"COD_FESTABELECIMENTO", t},
            {"COD_FDOCTO_FISCAL", QString::number(d)},
            {"FLG_DOCTO_FISCAL", flg},
            {"COD_FPARTICIPANTE", part},
            {"COD_FMODELO", QStringLiteral("01")},
            {"COD_FSITUACAO", QStringLiteral("00")},
            {"NUM_SERIE", QStringLiteral("1")},
            {"NUM_DOCTO_FISCAL", QString::number(d)},
            {"DTA_DOCTO_FISCAL", dia},
            {"DTA_ENT_SAI_EXEC_SERV", dia},
            {"VLR_DOCTO_FISCAL", ValorErp(qint64(1000) * itens + ipi + icmsSt)},
            {"VLR_MERC_SERV", valorMerc},
            {"VLR_IPI", ValorErp(ipi)},
            {"VLR_ICMS_ST", ValorErp(icmsSt)},
            {"CHV_ESCRITA", chave}};
        for (const char* c : {"VLR_BASE_CALC_ICMS", "VLR_ICMS", "VLR_BASE_CALC_ICMS_ST",
                              "VLR_BASE_CALC_PIS", "VLR_PIS", "VLR_BASE_CALC_COFINS", "VLR_COFINS"})
            capa << std::pair{c, ValorErp(TotalItens(linhasItens, c))};
        if (n.Variado)
            capa << std::pair{"FLG_EMITENTE", venda ? QStringLiteral("0") : QStringLiteral("1")};
        l(LinhaRegistro("ZQ05", capa));
        for (const auto& item : linhasItens)
            l(LinhaRegistro("ZQ06", item));
    }
    // The rest of the file: Z reductions, one per ECF unit and day of the month. The ECF number
    // has three digits, so the establishment's 999 units a day bound the rest: beyond them the
    // file would hold lines the import must refuse, and a size would no longer be all valid
    // lines like the others.
    const int reducoes = n.Linhas - feitas - 1;
    if (reducoes > kEcfsPorEstabelecimento * dias)
        throw EVorstalError(QStringLiteral("O arquivo do ERP de %1 linhas deixa %2 reduções Z "
                                           "para o fim, mais que as %3 que cabem no mês (%4 "
                                           "ECFs por dia): aumente os documentos.")
                                .arg(n.Linhas)
                                .arg(reducoes)
                                .arg(kEcfsPorEstabelecimento * dias)
                                .arg(kEcfsPorEstabelecimento));
    for (int z = 0; z < reducoes; ++z)
        l(LinhaRegistro("ZQ07", {{"COD_FCONTRIBUINTE", t},
                                 {"COD_FESTABELECIMENTO", t},
                                 {"NUM_ECF", QString::number(z / dias + 1)},
                                 {"DTA_REDUCAOZ", DiaErp(n.Mes, z % dias + 1)},
                                 {"NUM_CRO", QStringLiteral("1")},
                                 {"NUM_CRZ", QString::number(z % dias + 1)},
                                 {"NUM_COO_FIN", QStringLiteral("100")},
                                 {"VLR_GT_FIN", QStringLiteral("100,00")},
                                 {"VLR_BRUTO", QStringLiteral("100,00")}}));
    l(QStringLiteral("ZQ99|%1").arg(n.Linhas));
}

// The whole file's lines.
inline QStringList ArquivoErp(const TArquivoErp& n) {
    QStringList l;
    l.reserve(n.Linhas);
    ArquivoErp(n, [&l](const QString& linha) { l << linha; });
    return l;
}

// ------------------------------------------------------------------ received NF-e

// A received NF-e: supplier Emitente (in Minas Gerais) to the establishment Destinatario, Itens
// items of 100.00 whose supplier codes are "C<i>", at ICMS 18 % and PIS/COFINS CST 01. Varied:
// every second item also carries IPI, every fourth ICMS-ST.
struct TNfeRecebida {
    int Numero = 1;
    QDate Emissao;
    QString Emitente;
    QString Destinatario;
    int Itens = 20;
    bool Variado = false;
};

// The suppliers of received NF-e, as SQL: a table bench_fornecedor (num, cnpj) of Fornecedores
// suppliers (CNPJs under the prefix 55), each a participant in Belo Horizonte selling Itens
// products, its code "C<i>" tied to the taxpayer's "P<num>_<i>" (i from 0).
inline QString SqlFornecedoresNfe(const QString& Contribuinte, int Fornecedores, int Itens) {
    QString valores;
    for (int s = 0; s < Fornecedores; ++s)
        valores += (s ? QStringLiteral(", ") : QString()) +
                   QStringLiteral("(%1, '%2')").arg(s).arg(CnpjNumero(55, s));
    return QStringLiteral(
               "create table bench_fornecedor (num int primary key, cnpj varchar(14));"
               "insert into bench_fornecedor values %3;"
               "insert into tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
               "nom_participante, cod_fpais, cod_fmunicipio, end_logr_participante, "
               "end_num_participante, end_bairro_participante, cnpj_licenca) select '%1', "
               "cnpj, 'FORNECEDOR ' || num, 1058, 3106200, 'RUA F', '10', 'CENTRO', '%1' from "
               "bench_fornecedor;"
               "insert into tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, "
               "und_produto, cod_ftipo_ativ_item, cod_fncm, cod_ftipi, cnpj_licenca) select "
               "'%1', 'P' || f.num || '_' || i, 'PRODUTO ' || f.num || '_' || i, 'UN', 0, "
               "'73181500', 0, '%1' from bench_fornecedor f, generate_series(0, %2) i;"
               "insert into tab_fcredencial_produto (chv_credencial_produto, "
               "cod_fcontribuinte, cod_ftipo_ativ_item, cod_fproduto, cod_fparticipante, "
               "cod_eproduto, cod_credencial, dta_cadastro, cnpj_licenca) select "
               "md5(f.cnpj || i), '%1', 0, 'P' || f.num || '_' || i, f.cnpj, 'C' || i, "
               "nextval('seq_fcredencial_produto'), current_date, '%1' from "
               "bench_fornecedor f, generate_series(0, %2) i")
        .arg(Contribuinte)
        .arg(Itens - 1)
        .arg(valores);
}

// The items of booked entries from those suppliers, as SQL: for each document of the taxpayer
// from a supplier of bench_fornecedor that also meets Condicao (on d, the document), Itens
// items "P<num>_<i>", bought under CFOP 1102 and CST 000 from the supplier's 5102 and 000 (the
// entry taxation the import finds as an item's last entry); varied, every fourth item (i % 4 =
// 3) under 1403 and 060 from 5401 and 010.
inline QString SqlItensEntradas(const QString& Contribuinte, int Itens, const QString& Condicao,
                                bool Variado) {
    const auto st = [Variado](const char* sim, const char* nao) {
        return Variado ? QStringLiteral("case when i % 4 = 3 then %1 else %2 end")
                             .arg(QLatin1String(sim), QLatin1String(nao))
                       : QLatin1String(nao);
    };
    return QStringLiteral(
               "insert into tab_fdocto_fiscal_item (cod_fcontribuinte, "
               "cod_festabelecimento, cod_fdocto_fiscal, flg_docto_fiscal, "
               "cod_fparticipante, cod_fsistema, chv_escrita, cod_fdocto_fiscal_item, "
               "cod_fproduto, cod_ftipo_ativ_item, qtd_item, und_item, vlr_item, "
               "cod_fcfop_dif, cod_fcst_icms_dif, cod_fcfop, cod_fcst_icms, alq_icms, "
               "cod_fcst_ipi, alq_ipi, cod_fcst_pis, alq_pis, cod_fcst_cofins, alq_cofins, "
               "cod_fnatureza_operacao, cnpj_licenca) select d.cod_fcontribuinte, "
               "d.cod_festabelecimento, d.cod_fdocto_fiscal, '2', d.cod_fparticipante, "
               "d.cod_fsistema, d.chv_escrita, i + 1, 'P' || f.num || '_' || i, 0, 1, "
               "'UN', 50, %3, %4, %5, %6, 18, '03', 0, 50, 1.65, 50, 7.60, "
               "'COMPRA', '%1' from tab_fdocto_fiscal d join bench_fornecedor f on "
               "(f.cnpj = d.cod_fparticipante), generate_series(0, %2) i where "
               "d.cod_fcontribuinte = '%1' and %7")
        .arg(Contribuinte)
        .arg(Itens - 1)
        .arg(st("5401", "5102"), st("'010'", "'000'"), st("1403", "1102"), st("'060'", "'000'"),
             Condicao);
}

inline QString ChaveNfe(const TNfeRecebida& n) {
    const QString corpo = QStringLiteral("31") + n.Emissao.toString(QStringLiteral("yyMM")) +
                          n.Emitente + QStringLiteral("55001") +
                          QString::number(n.Numero).rightJustified(9, QLatin1Char('0')) +
                          QStringLiteral("100000007");
    return corpo + FuncoesBasicas::Modulo11(corpo);
}

inline QString ItemNfe(const TNfeRecebida& n, int i) {
    const bool st = n.Variado && i % 4 == 3;
    const bool ipi = n.Variado && i % 2 == 1;
    const QString icms =
        st ? QStringLiteral(
                 "<ICMS10><orig>0</orig><CST>10</CST><modBC>3</modBC><vBC>100.00</vBC>"
                 "<pICMS>18.00</pICMS><vICMS>18.00</vICMS><modBCST>4</modBCST><vBCST>"
                 "140.00</vBCST><pICMSST>18.00</pICMSST><vICMSST>7.20</vICMSST>"
                 "</ICMS10>")
           : QStringLiteral(
                 "<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>100.00"
                 "</vBC><pICMS>18.00</pICMS><vICMS>18.00</vICMS></ICMS00>");
    const QString tagIpi = ipi ? QStringLiteral(
                                     "<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST>"
                                     "<vBC>100.00</vBC><pIPI>5.00</pIPI><vIPI>5.00"
                                     "</vIPI></IPITrib></IPI>")
                               : QString();
    return QStringLiteral(
               "<det nItem=\"%1\"><prod><cProd>C%2</cProd><cEAN>SEM GTIN</cEAN><xProd>"
               "ITEM %2</xProd><NCM>73181500</NCM><CFOP>%3</CFOP><uCom>UN</uCom><qCom>"
               "1.0000</qCom><vUnCom>100.00</vUnCom><vProd>100.00</vProd><cEANTrib>SEM "
               "GTIN</cEANTrib><uTrib>UN</uTrib><qTrib>1.0000</qTrib><vUnTrib>100.00"
               "</vUnTrib><indTot>1</indTot></prod><imposto><ICMS>%4</ICMS>%5<PIS><PISAliq>"
               "<CST>01</CST><vBC>100.00</vBC><pPIS>1.65</pPIS><vPIS>1.65</vPIS></PISAliq></PIS>"
               "<COFINS><COFINSAliq><CST>01</CST><vBC>100.00</vBC><pCOFINS>7.60</pCOFINS>"
               "<vCOFINS>7.60</vCOFINS></COFINSAliq></COFINS></imposto></det>\n")
        .arg(i + 1)
        .arg(i)
        .arg(st ? QStringLiteral("5401") : QStringLiteral("5102"), icms, tagIpi);
}

// An authorised, signed NF-e as the supplier sends it.
inline QString NfeRecebida(const TNfeRecebida& n) {
    const QString chave = ChaveNfe(n);
    QString itens;
    int comIpi = 0;
    int comSt = 0;
    for (int i = 0; i < n.Itens; ++i) {
        itens += ItemNfe(n, i);
        comIpi += n.Variado && i % 2 == 1 ? 1 : 0;
        comSt += n.Variado && i % 4 == 3 ? 1 : 0;
    }
    const auto valor = [](double v) { return QString::number(v, 'f', 2); };
    const double produtos = 100.0 * n.Itens;
    const double ipi = 5.0 * comIpi;
    const double st = 7.2 * comSt;
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<nfeProc versao=\"4.00\" "
               "xmlns=\"http://www.portalfiscal.inf.br/nfe\">\n<NFe "
               "xmlns=\"http://www.portalfiscal.inf.br/nfe\">\n<infNFe Id=\"NFe%1\" "
               "versao=\"4.00\">\n<ide><cUF>31</cUF><cNF>00000007</cNF><natOp>VENDA</natOp>"
               "<mod>55</mod><serie>1</serie><nNF>%2</nNF><dhEmi>%3T10:00:00-03:00</dhEmi>"
               "<tpNF>1</tpNF><idDest>2</idDest><cMunFG>3106200</cMunFG><tpImp>1</tpImp><tpEmis>"
               "1</tpEmis><cDV>%4</cDV><tpAmb>1</tpAmb><finNFe>1</finNFe><indFinal>0</indFinal>"
               "<indPres>1</indPres><procEmi>0</procEmi><verProc>1.0</verProc></ide>\n<emit>"
               "<CNPJ>%5</CNPJ><xNome>FORNECEDOR</xNome><enderEmit><xLgr>RUA F</xLgr><nro>10"
               "</nro><xBairro>CENTRO</xBairro><cMun>3106200</cMun><xMun>BELO HORIZONTE</xMun>"
               "<UF>MG</UF><CEP>30110000</CEP><cPais>1058</cPais><xPais>BRASIL</xPais>"
               "</enderEmit><IE>0011223340011</IE><CRT>3</CRT></emit>\n<dest><CNPJ>%6</CNPJ>"
               "<xNome>ESTABELECIMENTO</xNome><enderDest><xLgr>RUA E</xLgr><nro>2</nro><xBairro>"
               "BAIRRO</xBairro><cMun>3550308</cMun><xMun>SAO PAULO</xMun><UF>SP</UF><CEP>"
               "01001000</CEP><cPais>1058</cPais><xPais>BRASIL</xPais></enderDest><indIEDest>1"
               "</indIEDest><IE>111222333444</IE></dest>\n")
               .arg(chave, QString::number(n.Numero), n.Emissao.toString(Qt::ISODate),
                    chave.right(1), n.Emitente, n.Destinatario) +
           itens +
           QStringLiteral(
               "<total><ICMSTot><vBC>%2</vBC><vICMS>%3</vICMS><vICMSDeson>0.00"
               "</vICMSDeson><vFCP>0.00</vFCP><vBCST>%4</vBCST><vST>%5</vST><vFCPST>0.00"
               "</vFCPST><vFCPSTRet>0.00</vFCPSTRet><vProd>%2</vProd><vFrete>0.00</vFrete>"
               "<vSeg>0.00</vSeg><vDesc>0.00</vDesc><vII>0.00</vII><vIPI>%6</vIPI><vIPIDevol>"
               "0.00</vIPIDevol><vPIS>%7</vPIS><vCOFINS>%8</vCOFINS><vOutro>0.00</vOutro>"
               "<vNF>%9</vNF></ICMSTot></total>\n<transp><modFrete>0</modFrete></transp>\n"
               "</infNFe>\n<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
               "<Reference URI=\"#NFe%1\"></Reference></SignedInfo><SignatureValue>YXNz"
               "</SignatureValue></Signature>\n</NFe>\n<protNFe versao=\"4.00\"><infProt><tpAmb>1"
               "</tpAmb><chNFe>%1</chNFe><nProt>131240000000007</nProt><cStat>100</cStat>"
               "</infProt></protNFe>\n</nfeProc>\n")
               .arg(chave, valor(produtos), valor(0.18 * produtos), valor(140.0 * comSt), valor(st),
                    valor(ipi), valor(0.0165 * produtos), valor(0.076 * produtos),
                    valor(produtos + ipi + st));
}

// ------------------------------------------------------------------ staged NF-e

// A valid staged NF-e of the supplier, numbered Numero, of Itens items of products
// "<PrefixoProduto><i>" (i from 1) at 100.00, stored and committed as the import stores it.
struct TNfeEncenada {
    QString Contribuinte;
    QString Estabelecimento;
    QString Fornecedor;
    QString PrefixoProduto = QStringLiteral("PRD");
    QDate Emissao;
    int Numero = 1;
    int Itens = 10;
};

inline void EncenarNfe(TConexaoServidor& c, const TNfeEncenada& n) {
    auto d = TClasseNegocio::Novo<TEDoctoFiscal>(&c);
    d->SetFlgIntegracao(true);
    d->SetFlgControlaTransacao(true);
    d->Setcnpj_licenca(n.Contribuinte);
    d->cod_fcontribuinte = n.Contribuinte;
    d->cod_festabelecimento = n.Estabelecimento;
    d->Setflg_docto_fiscal(QStringLiteral("2"));
    d->cod_fparticipante = n.Fornecedor;
    d->cod_fsistema = QStringLiteral("VOLMERIK  ");
    d->cod_edocto_fiscal = d->PegarProximoSequencial();
    d->chv_escrita = n.Emissao.year() * 100 + n.Emissao.month();
    d->flg_emitente = QStringLiteral("1");
    d->cod_fmodelo = QStringLiteral("55");
    d->cod_fsituacao = QStringLiteral("00");
    d->num_serie = QStringLiteral("1");
    d->num_docto_fiscal = n.Numero;
    d->dta_docto_fiscal = TDateTime::FromQDate(n.Emissao);
    d->dta_ent_sai_exec_serv = TDateTime::FromQDate(n.Emissao.addDays(1));
    d->flg_pagto = QStringLiteral("0");
    d->flg_frete = QStringLiteral("0");  // the NF-e's modFrete, freight by the sender
    d->vlr_merc_serv = 100.0 * n.Itens;
    d->vlr_docto_fiscal = 100.0 * n.Itens;
    const QString corpo = QStringLiteral("35") + n.Emissao.toString(QStringLiteral("yyMM")) +
                          n.Fornecedor + QStringLiteral("55001") +
                          QString::number(n.Numero).rightJustified(9, u'0') +
                          QStringLiteral("100000001");
    d->chv_nfe = corpo + FuncoesBasicas::Modulo11(corpo);
    TListaFilhos* itens = d->ListaEDoctoFiscalItem();
    TClientDataSet* ds = itens->DataSetControle();
    for (int i = 1; i <= n.Itens; ++i) {
        itens->IncluirFilho();
        const QList<std::pair<const char*, QVariant>> v = {
            {"COD_EDOCTO_FISCAL_ITEM", i},
            {"FLG_DOCTO_FISCAL", QStringLiteral("2")},
            {"COD_FPRODUTO", n.PrefixoProduto + QString::number(i)},
            {"COD_FTIPO_ATIV_ITEM", 0},
            {"QTD_ITEM", 1.0},
            {"UND_ITEM", QStringLiteral("UN")},
            {"VLR_ITEM", 100.0},
            {"COD_FCST_ICMS", QStringLiteral("000")},
            {"COD_FCFOP", 1102},
            {"COD_FCST_PIS", 50},
            {"COD_FCST_COFINS", 50},
            {"COD_FNCM", QStringLiteral("77000000")},
            {"COD_FTIPI", 0}};
        for (const auto& [campo, valor] : v)
            ds->FieldByName(QLatin1String(campo))->SetValue(valor);
        ds->Post();
    }
    d->Incluir();
}

}  // namespace GeradoresMes
