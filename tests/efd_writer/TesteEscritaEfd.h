#pragma once

// What the EFD writer suites share: a line sink that keeps the lines in memory, the program
// opened on the test database and logged in, the state a block writer runs with, and one row of
// a record layout written as its line.

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "CadastroMercadoriasTeste.h"
#include "CaminhosTeste.h"
#include "ProgramaBanco.h"
#include "TesteBanco.h"
#include "U_BlocoSPEDEscrita.h"
#include "U_ClasseNegocio.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_DocumentosFiscais.h"
#include "U_Field.h"
#include "U_LayOutSPED.h"
#include "U_SaidaSPED.h"
#include "U_VorstalException.h"

// How one of the programs the build lists (efd_gerar, efd_verificar...) ended: its exit code
// (-1 when it crashed or ran over two minutes) and what it wrote.
struct TResultadoFerramenta {
    int codigo = -1;
    QString erros;
    QString saida;
};

inline TResultadoFerramenta RodarFerramenta(const char* chave, const QStringList& argumentos) {
    QProcess p;
    p.start(CaminhosTeste::Caminho(chave), argumentos);
    if (!p.waitForFinished(120000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardError()),
            QString::fromUtf8(p.readAllStandardOutput())};
}

// The findings efd_verificar printed (its standard error, one a line) that are not among
// `conhecidas` once their "linha N: " is left out.
inline QStringList FaltasNaoConhecidas(const QString& erros, const QStringList& conhecidas) {
    static const QRegularExpression kLinha(QStringLiteral("^linha \\d+: "));
    QStringList novas;
    for (const QString& falta : erros.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (!conhecidas.contains(QString(falta).remove(kLinha)))
            novas << falta;
    return novas;
}

// What the files written from the suites' fixtures are known to break, as efd_verificar reports
// it, while the writers and the fixtures are mended: a test that meets them accepts these and
// fails on any other finding. Each entry goes once its cause is gone; none is known today.
inline const QStringList& FaltasConhecidasDaEscrita() {
    static const QStringList kFaltas{};
    return kFaltas;
}

class TSaidaListaTeste : public TSaidaSPED {
  public:
    QStringList Linhas;
    // What the writer noted in the file's log as left out of the file.
    QStringList Fora;
    void GravarLinhaSPED(const QString& Linha) override { Linhas << Linha; }
    void AnotarForaDoArquivo(const QString& Dado) override { Fora << Dado; }
};

class TesteEscritaEfd : public ::testing::Test {
  protected:
    void Entrar(const QString& licenca, const QString& esquema = QString()) {
        // One data module at a time: the earlier program goes first.
        programa_.reset();
        programa_ = std::make_unique<TProgramaBanco>();
        ASSERT_TRUE(programa_->AbrirDataModule(esquema));
        programa_->Logar(licenca, licenca, QStringLiteral("TESTE"));
        c_ = DM_Dados->ConexaoServidor();
    }

    // Runs the writer over the sink and the list with the state given.
    void Executar(TBlocoSPEDEscrita& escritor) {
        escritor.Saida = &saida_;
        escritor.Lista9900 = &lista9900_;
        escritor.Processar();
    }

    static std::string Texto(const QStringList& linhas) {
        return linhas.join(QLatin1Char('\n')).toStdString();
    }

    // The first row of the query, its columns joined by "|"; empty when it gives none.
    QString Linha(const QString& sql) {
        TClientDataSet ds;
        c_->AbrirSQL(sql, ds);
        if (ds.IsEmpty())
            return QString();
        ds.First();
        QStringList valores;
        for (int i = 0; i < ds.FieldCount(); ++i)
            valores << ds.Fields(i)->AsString();
        return valores.join(QLatin1Char('|'));
    }

    // The ledger list of class T for the head office of `contribuinte` from `inicio` to `fim`:
    // the columns given of each row, joined by "|", a row a line.
    template <class T>
    QString ListaApuracao(const QString& contribuinte, const QDate& inicio, const QDate& fim,
                          const QStringList& colunas) {
        auto o = TClasseNegocio::Novo<T>(c_);
        o->Setcnpj_licenca(contribuinte);
        o->cod_fcontribuinte = contribuinte;
        o->cod_festabelecimento = contribuinte;
        o->dta_ini_escrita = inicio;
        o->dta_fim_escrita = fim;
        TClientDataSet ds;
        c_->AbrirSQL(o->SQLListaCadastro(), ds);
        QStringList linhas;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            QStringList valores;
            for (const QString& coluna : colunas)
                valores << ds.FieldByName(coluna)->AsString();
            linhas << valores.join(QLatin1Char('|'));
        }
        return linhas.join(QLatin1Char('\n'));
    }

    std::unique_ptr<TProgramaBanco> programa_;
    TConexaoServidor* c_ = nullptr;
    TSaidaListaTeste saida_;
    QStringList lista9900_;
};

namespace EscritaEfdTeste {

// The values of one layout row, by field name.
using TValoresLinha = std::vector<std::pair<const char*, QString>>;
// A record layout made, in version 2, for the kind of file given at the call or fixed before.
using TFabricaLayout = std::function<std::unique_ptr<TLayOutSPED>(TTipoProcessamentoSPED)>;
using TFabricaLayoutTipo = std::function<std::unique_ptr<TLayOutSPED>()>;

template <class T>
TFabricaLayout FabricaLayout() {
    return [](TTipoProcessamentoSPED tipo) -> std::unique_ptr<TLayOutSPED> {
        return TLayoutBase::Criar<T>(tipo, QStringLiteral("2"));
    };
}

template <class T>
TFabricaLayoutTipo FabricaLayout(TTipoProcessamentoSPED tipo) {
    return [tipo]() -> std::unique_ptr<TLayOutSPED> {
        return TLayoutBase::Criar<T>(tipo, QStringLiteral("2"));
    };
}

// The line of one row holding the values given, the other fields left null. A value for a field
// the layout does not declare is passed over, as a query row is copied in; with exigirCampos it
// fails the test instead.
inline QString EscreverLinha(TLayOutSPED& lout, const TValoresLinha& valores,
                             bool exigirCampos = false) {
    TClientDataSet* ds = lout.DataSetLayOut();
    ds->Append();
    for (const auto& [campo, valor] : valores) {
        TField* f = ds->FindField(QString::fromUtf8(campo));
        if (exigirCampos) {
            EXPECT_NE(f, nullptr) << campo;
        }
        if (f != nullptr)
            f->SetAsString(valor);
    }
    ds->Post();
    return lout.Exportarlinha(ds);
}

// The lines of `linhas` of record `registro`, each trimmed.
inline QStringList Registros(const QStringList& linhas, const QString& registro) {
    const QString inicio = QLatin1Char('|') + registro + QLatin1Char('|');
    QStringList r;
    for (const QString& l : linhas)
        if (l.startsWith(inicio))
            r << l.trimmed();
    return r;
}

// The first line of record `registro`, without its first "|" and REG; empty when none.
inline QString Registro(const QStringList& linhas, const QString& registro) {
    const QStringList r = Registros(linhas, registro);
    return r.isEmpty() ? QString() : r.first().mid(registro.size() + 2);
}

// A record and the field of its lines a tree shows it by (REG is field 1).
struct TCampoRegistro {
    const char* registro;
    int campo;
};

// The documents of `linhas` with their children, one parent a line: the parent's field, then
// per child the record and its field, "02072024 D190 10,00 D195 7". A parent is a line of one of
// `pais`, a child one of `filhos` after it; other lines are left out.
inline std::string FilhosPorPai(const QStringList& linhas, const std::vector<TCampoRegistro>& pais,
                                const std::vector<TCampoRegistro>& filhos) {
    const auto campo = [](const std::vector<TCampoRegistro>& registros, const QString& reg) {
        for (const TCampoRegistro& r : registros)
            if (reg == QLatin1String(r.registro))
                return r.campo;
        return -1;
    };
    QStringList documentos;
    for (const QString& linha : linhas) {
        const QStringList campos = linha.trimmed().split(QLatin1Char('|'));
        const QString reg = campos.value(1);
        if (const int pai = campo(pais, reg); pai >= 0)
            documentos << campos.value(pai);
        else if (const int filho = campo(filhos, reg); filho >= 0 && !documentos.isEmpty())
            documentos.last() += QLatin1Char(' ') + reg + QLatin1Char(' ') + campos.value(filho);
    }
    return documentos.join(QLatin1Char('\n')).toStdString();
}

// Runs a fixture script on the test database, the server's message in the failure.
inline void Executar(const QString& sql) {
    try {
        TesteBanco::Executar(sql);
    } catch (const EVorstalException& e) {
        ADD_FAILURE() << e.Message2.toStdString();
        throw;
    }
}

// The obligations a user registers for the amounts the head office of `contrib` has to pay in
// the month from `inicio` to `fim` as its computed ledgers give them (E110 VL_ICMS_RECOLHER +
// DEB_ESP under code 000, each state's E210 VL_ICMS_RECOL_ST + DEB_ESP_ST under 999), where none
// is registered yet: the E116 and E250 the guide requires of a month with an amount to pay.
// An establishment other than the head office, and a tenant other than the taxpayer, are given
// apart.
inline QString ObrigacoesDoMes(const QString& contrib, const QDate& inicio, const QDate& fim,
                               const QString& estab = QString(),
                               const QString& licenca = QString()) {
    const QString periodo = QStringLiteral(
                                "a.cod_fcontribuinte = '%1' AND a.cod_festabelecimento = '%4' "
                                "AND a.dta_ini_escrita = '%2' AND a.dta_fim_escrita = '%3'")
                                .arg(contrib, inicio.toString(Qt::ISODate),
                                     fim.toString(Qt::ISODate), estab.isEmpty() ? contrib : estab);
    const QString tenant = licenca.isEmpty() ? contrib : licenca;
    const QString semObrigacao = QStringLiteral(
        "NOT EXISTS (SELECT 1 FROM tab_ficms_recolhimento r WHERE r.cod_fcontribuinte = "
        "a.cod_fcontribuinte AND r.cod_festabelecimento = a.cod_festabelecimento AND "
        "r.dta_competencia BETWEEN a.dta_ini_escrita AND a.dta_fim_escrita AND r.flg_ind_oper = "
        "%1)");
    const QString colunas = QStringLiteral(
        "INSERT INTO tab_ficms_recolhimento (cod_fcontribuinte, cod_festabelecimento, "
        "num_icms_recolhimento, flg_ind_oper, cod_fuf, dta_competencia, cod_ficms_obrig_rec, "
        "vlr_icms_recolhimento, dta_vencto, cod_receita, cnpj_licenca) ");
    return colunas +
           QStringLiteral(
               "SELECT a.cod_fcontribuinte, a.cod_festabelecimento, 990001, '0', null, "
               "a.dta_ini_escrita, '000', a.vlr_icms_recolher + a.vlr_deb_esp, a.dta_fim_escrita "
               "+ 20, '046-2', '%1' FROM tab_ficms_apur a WHERE ")
               .arg(tenant) +
           periodo + QStringLiteral(" AND a.vlr_icms_recolher + a.vlr_deb_esp > 0 AND ") +
           semObrigacao.arg(QStringLiteral("'0'")) + QStringLiteral(";") + colunas +
           QStringLiteral(
               "SELECT a.cod_fcontribuinte, a.cod_festabelecimento, 990001 + row_number() over "
               "(order by a.cod_fuf), '1', a.cod_fuf, a.dta_ini_escrita, '999', "
               "a.vlr_icms_recol_st + a.vlr_deb_esp_st, a.dta_fim_escrita + 20, '063-2', '%1' "
               "FROM tab_ficms_st_apur a WHERE ")
               .arg(tenant) +
           periodo + QStringLiteral(" AND a.vlr_icms_recol_st + a.vlr_deb_esp_st > 0 AND ") +
           semObrigacao.arg(QStringLiteral("'1' AND r.cod_fuf = a.cod_fuf")) + QStringLiteral(";");
}

// A taxpayer (its own establishment) with units and products P1, P2 and inventories:
// - 31/12/2023 reason "01": P1 (a complement text with typographic characters) and P2;
// - 31/12/2023 reason "02": P1 with ICMS under CSTs 000 and 060, P2 without;
// - 30/06/2023 reason "01": 70 positions Q1..Q70 of 9,999,999,999,999.99 each.
inline QString Inventario(const QString& contribuinte) {
    return QStringLiteral(
               "INSERT INTO tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, cnpj_licenca) "
               "VALUES ('%1', 'Contribuinte', '%1');"
               "INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
               "cnpj_licenca) VALUES ('%1', '%1', '%1');"
               "INSERT INTO tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, "
               "cnpj_licenca) VALUES ('%1', 'UN', 'Unidade', '%1'), ('%1', 'KG', 'Quilo', '%1');"
               "INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, "
               "und_produto, cod_ftipo_ativ_item, cnpj_licenca) VALUES ('%1', 'P1', 'Parafuso', "
               "'UN', 0, '%1'), ('%1', 'P2', 'Arame', 'KG', 0, '%1');"
               "INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, "
               "und_produto, cod_ftipo_ativ_item, cnpj_licenca) SELECT '%1', 'Q' || g, 'Item', "
               "'UN', 0, '%1' FROM generate_series(1, 70) g;"
               "INSERT INTO tab_finventario (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fproduto, cod_ftipo_ativ_item, dt_inv, mot_inv, und_inv, qtd_und_inv, "
               "qtd_inv, vl_und, vl_item, ind_prop, cod_fparticipante, txt_compl, cod_cta, "
               "cnpj_licenca) VALUES "
               "('%1', '%1', 'P1', 0, '2023-12-31', '01', 'UN', 1, 10, 10, 100, '0', null, "
               "'\u201CA\u00E7\u00E3o\u201D \u2013 \u201CCia\u201D \u2026', 'CTA-1', '%1'),"
               "('%1', '%1', 'P2', 0, '2023-12-31', '01', 'KG', 2, 1.5, 2.25, 6.75, '0', null, "
               "null, null, '%1'),"
               "('%1', '%1', 'P1', 0, '2023-12-31', '02', 'UN', 1, 4, 10, 40, '0', null, null, "
               "'CTA-1', '%1'),"
               "('%1', '%1', 'P2', 0, '2023-12-31', '02', 'KG', 1, 1, 3, 3, '0', null, null, "
               "'CTA-2', '%1');"
               "INSERT INTO tab_finventario (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fproduto, cod_ftipo_ativ_item, dt_inv, mot_inv, und_inv, qtd_und_inv, "
               "qtd_inv, vl_und, vl_item, ind_prop, cod_cta, cnpj_licenca) SELECT '%1', '%1', "
               "'Q' || g, 0, '2023-06-30', '01', 'UN', 1, 1, 1, 9999999999999.99, '0', 'CTA', "
               "'%1' FROM generate_series(1, 70) g;"
               "INSERT INTO tab_finventario_complemento (cod_fcontribuinte, "
               "cod_festabelecimento, cod_fproduto, cod_ftipo_ativ_item, dt_inv, mot_inv, "
               "ind_prop, flg_orig_cred, cod_fcst_icms, val_bc_icms, val_icms, cnpj_licenca) "
               "VALUES "
               "('%1', '%1', 'P1', 0, '2023-12-31', '02', '0', '0', '000', 40, 7.2, '%1'),"
               "('%1', '%1', 'P1', 0, '2023-12-31', '02', '0', '0', '060', 0, 0, '%1');")
        .arg(contribuinte);
}

// Inventario plus 2,500 positions L0001..L2500 on 31/12/2022 (reason "01"): their record query
// is read in several batches.
inline QString InventarioEmLotes(const QString& contribuinte) {
    return Inventario(contribuinte) +
           QStringLiteral(
               "INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, "
               "und_produto, cod_ftipo_ativ_item, cnpj_licenca) SELECT '%1', 'L' || "
               "lpad(g::text, 4, '0'), 'Item', 'UN', 0, '%1' FROM generate_series(1, 2500) g;"
               "INSERT INTO tab_finventario (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fproduto, cod_ftipo_ativ_item, dt_inv, mot_inv, und_inv, qtd_und_inv, "
               "qtd_inv, vl_und, vl_item, ind_prop, cod_cta, cnpj_licenca) SELECT '%1', '%1', "
               "'L' || lpad(g::text, 4, '0'), 0, '2022-12-31', '01', 'UN', 1, 1, g, g, '0', "
               "'CTA', '%1' FROM generate_series(1, 2500) g;")
               .arg(contribuinte);
}

// A file's bytes; empty when it cannot be read.
inline QByteArray LerArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One fiscal document of establishment `estab`, participant `part`, with one item of product
// `produto` (activity type `tipoAtiv`) worth 50 per credit-base nature given ("null" for none),
// the document worth its items; kept under the source system `sistema`.
inline QString Docto(const QString& contrib, const QString& estab, int numero, const QString& tipo,
                     const QString& part, const QString& data, const QString& execucao,
                     const QString& produto, int tipoAtiv, const QStringList& naturezas,
                     const QString& sistema = QStringLiteral("LEDRAVON01")) {
    QString sql = QStringLiteral(
                      "INSERT INTO tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
                      "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
                      "chv_escrita, flg_emitente, cod_fmodelo, cod_fsituacao, num_docto_fiscal, "
                      "dta_docto_fiscal, dta_ent_sai_exec_serv, vlr_docto_fiscal, vlr_pis, "
                      "flg_pagto, flg_docto_extemporaneo, cnpj_licenca) VALUES ('%1', '%2', %3, "
                      "'%4', '%5', '%9', 202403, '1', '01', '00', %3, '%6', '%7', %8, 12.5, '0', "
                      "'N', '%1');")
                      .arg(contrib, estab)
                      .arg(numero)
                      .arg(tipo, part, data, execucao)
                      .arg(50 * naturezas.size())
                      .arg(sistema);
    int n = 0;
    for (const QString& natureza : naturezas)
        sql += QStringLiteral(
                   "INSERT INTO tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
                   "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
                   "chv_escrita, cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, "
                   "cod_fcfop, qtd_item, vlr_item, cod_fnat_bc_cred, cod_fcst_pis, alq_pis, "
                   "vlr_pis, cod_fcst_cofins, cnpj_licenca) VALUES ('%1', '%2', %3, '%4', '%5', "
                   "'%10', 202403, %6, '%7', %8, 1102, 1, 50, %9, 50, 1.65, 0.83, 50, '%1');")
                   .arg(contrib, estab)
                   .arg(numero)
                   .arg(tipo, part)
                   .arg(++n)
                   .arg(produto)
                   .arg(tipoAtiv)
                   .arg(natureza)
                   .arg(sistema);
    return sql;
}

// A non-cumulative service company (the taxpayer `contrib`, its head office `contrib` and the
// branch `filial`) with its accountant "12345678901", a Brazilian customer (33333333000191)
// and a foreign supplier (EX0001), in March 2024:
// - head office: a service rendered to the customer with two items (credit-base natures "00"
//   and "13"), a service taken from the supplier (no nature) and a purchase of goods (M01),
//   one other document with a complementary text and one ICMS adjustment with an observation;
//   a registration as substitute taxpayer in RJ;
// - branch: a service rendered to the customer (nature "03").
inline QString Servicos(const QString& contrib, const QString& filial) {
    const QString cliente = QStringLiteral("33333333000191");
    const QString fornecedor = QStringLiteral("EX0001");
    return QStringLiteral(
               "INSERT INTO tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, cod_fuf, "
               "cod_fmunicipio, flg_nat_pj, flg_inc_trib, flg_apro_cred, flg_tipo_cont, "
               "flg_ind_ativ, cnpj_licenca) VALUES ('%1', 'Servicos Ltda', 'SP', 3550308, '00', "
               "'1', '1', '1', '2', '%1');"
               "INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
               "nom_estabelecimento, cod_fuf, num_ie_estabelecimento, cod_fmunicipio, "
               "flg_ind_escri, end_logr_estabelecimento, end_num_estabelecimento, "
               "end_bairro_estabelecimento, end_cep, end_fone, flg_perfil, flg_ind_atividade, "
               "nom_fantasia, cnpj_licenca) VALUES ('%1', '%1', 'Matriz', 'SP', '111111111111', "
               "3550308, '1', 'Rua A', '10', 'Centro', '01310100', '11987654321', 'A', '0', "
               "'Servicos', '%1'), ('%1', '%2', 'Filial', 'SP', '222222222222', 3550308, '1', "
               "'Rua B', '20', 'Bela Vista', '01310200', null, 'A', '0', 'Filial', '%1');"
               "INSERT INTO tab_festabelecimento_ie_st (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fuf, num_ie_st, flg_ativo, cnpj_licenca) VALUES ('%1', '%1', 'RJ', "
               "'77777777', 'S', '%1');"
               "INSERT INTO tab_fcontabilista (cod_fcontribuinte, cod_fcontabilista, "
               "nom_contabilista, num_crc_contabilista, num_fone_contabilista, cod_fmunicipio, "
               "cnpj_licenca) VALUES ('%1', '12345678901', 'Contador', 'SP123', '11987654321', "
               "3550308, '%1');"
               "INSERT INTO tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
               "nom_participante, cod_fpais, cnpj_licenca) VALUES ('%1', '%3', 'Tomador', 1058, "
               "'%1'), ('%1', '%4', 'Estrangeiro', 2496, '%1');"
               "INSERT INTO tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, "
               "cnpj_licenca) VALUES ('%1', 'UN', 'Unidade', '%1');"
               "INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, "
               "und_produto, cod_ftipo_ativ_item, cod_fncm, cnpj_licenca) VALUES ('%1', 'S01', "
               "'Servico', 'UN', 9, null, '%1'), ('%1', 'M01', 'Mercadoria', 'UN', 0, '73181500', "
               "'%1');"
               "INSERT INTO tab_informacao_fiscal (cod_fcontribuinte, cod_informacao_fiscal, "
               "dta_vigencia_if, des_completa_if, cnpj_licenca) VALUES ('%1', 9, '2020-01-01', "
               "'Texto nove', '%1');"
               "INSERT INTO tab_fdocto_ex (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_ex, flg_docto_ex, cod_fparticipante, cod_fsistema, chv_escrita, "
               "cod_fsituacao, dta_docto_ex, dta_ent_sai_aquis_serv, cod_informacao_fiscal, "
               "dta_vigencia_if, cnpj_licenca) VALUES ('%1', '%1', 1, '6', '%3', 'LEDRAVON01', "
               "202403, '00', '2024-03-02', '2024-03-03', 9, '2020-01-01', '%1');"
               "INSERT INTO tab_observacao_fiscal (cod_fcontribuinte, cod_observacao_fiscal, "
               "dta_vigencia_observacao, des_observacao, cnpj_licenca) VALUES ('%1', 1, "
               "'2020-01-01', 'Obs', '%1');")
               .arg(contrib, filial, cliente, fornecedor) +
           Docto(contrib, contrib, 1, QStringLiteral("1"), cliente, QStringLiteral("2024-03-05"),
                 QStringLiteral("2024-03-05"), QStringLiteral("S01"), 9,
                 {QStringLiteral("'00'"), QStringLiteral("'13'")}) +
           Docto(contrib, contrib, 2, QStringLiteral("0"), fornecedor, QStringLiteral("2024-03-10"),
                 QStringLiteral("2024-03-12"), QStringLiteral("S01"), 9, {QStringLiteral("null")}) +
           Docto(contrib, contrib, 4, QStringLiteral("2"), cliente, QStringLiteral("2024-03-06"),
                 QStringLiteral("2024-03-06"), QStringLiteral("M01"), 0, {QStringLiteral("null")}) +
           Docto(contrib, filial, 3, QStringLiteral("1"), cliente, QStringLiteral("2024-03-08"),
                 QStringLiteral("2024-03-08"), QStringLiteral("S01"), 9, {QStringLiteral("'03'")}) +
           QStringLiteral(
               "INSERT INTO tab_fdocto_fiscal_aj_icms (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
               "chv_escrita, cod_fproduto, cod_ftipo_ativ_item, cod_ajuste_icms, alq_icms, "
               "cod_observacao_fiscal, cnpj_licenca) VALUES ('%1', '%1', 4, '2', '%2', "
               "'LEDRAVON01', 202403, 'M01', 0, 'SP010001', 0, '1', '%1');")
               .arg(contrib, cliente);
}

// A taxpayer `contrib` whose head office (activity 0) has, in March 2024: the ICMS ledger; two
// own adjustment codes, SP000001 with two document complements and SP000002 with one entry
// tied to an administrative process of origin 0; an obligation tied to a process of origin 3;
// the ICMS-ST ledger of SP (0,01 to collect) with one code and one obligation; IPI on three
// CFOP and CST groups (documents of participant `part`), the IPI ledger and one IPI adjustment.
// `comercio` (activity 1) has nothing; `semST` (activity 1) an RJ ledger with nothing to collect
// and an RJ obligation; `semAtiv` an empty activity indicator.
inline QString Apuracao(const QString& contrib, const QString& part, const QString& comercio,
                        const QString& semST, const QString& semAtiv) {
    return QStringLiteral(
               "INSERT INTO tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, cnpj_licenca) "
               "VALUES ('%1', 'Industria E', '%1');"
               "INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
               "flg_ind_atividade, cnpj_licenca) VALUES ('%1', '%1', '0', '%1'), ('%1', '%3', "
               "'1', '%1'), ('%1', '%4', '1', '%1'), ('%1', '%5', '', '%1');"
               "INSERT INTO tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
               "nom_participante, cnpj_licenca) VALUES ('%1', '%2', 'Cliente', '%1');"
               "INSERT INTO tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, "
               "cnpj_licenca) VALUES ('%1', 'UN', 'Unidade', '%1');"
               "INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, "
               "und_produto, cod_ftipo_ativ_item, cnpj_licenca) VALUES ('%1', 'P1', 'Produto', "
               "'UN', 0, '%1');"
               "INSERT INTO tab_ficms_apur (cod_fcontribuinte, cod_festabelecimento, "
               "dta_ini_escrita, dta_fim_escrita, vlr_tot_debitos, vlr_icms_recolher, "
               "cnpj_licenca) VALUES ('%1', '%1', '2024-03-01', '2024-03-31', 100, 40, '%1');"
               "INSERT INTO tab_ficms_st_apur (cod_fcontribuinte, cod_festabelecimento, "
               "dta_ini_escrita, dta_fim_escrita, cod_fuf, flg_ind_mov_st, vlr_retencao_st, "
               "vlr_deducoes_st, vlr_icms_recol_st, cnpj_licenca) VALUES ('%1', '%1', "
               "'2024-03-01', '2024-03-31', 'SP', '1', 7.5, 3.25, 0.01, '%1'), ('%1', '%4', "
               "'2024-03-01', '2024-03-31', 'RJ', '1', 0, 0, 0, '%1');"
               "INSERT INTO tab_fipi_apur (cod_fcontribuinte, cod_festabelecimento, flg_ind_apur, "
               "dta_ini_escrita, dta_fim_escrita, vlr_deb_ipi, vlr_sd_ipi, cnpj_licenca) VALUES "
               "('%1', '%1', '0', '2024-03-01', '2024-03-31', 12, 12, '%1');"
               // An administrative process from SEFAZ (origin 0).
               "INSERT INTO tab_fprocesso_ref (idt_processo_ref, cod_fcontribuinte, "
               "flg_tipo_processo_ref, num_processo_ref, des_processo_ref, flg_ativo, "
               "flg_ind_orig_proc, cnpj_licenca) VALUES (6201, '%1', '2', 'ADM-1', 'Regime', "
               "'S', '0', '%1'), (6202, '%1', '1', 'JUD-3', 'Liminar', 'S', '3', '%1');"
               "INSERT INTO tab_ajuste_icms (cod_fcontribuinte, cod_ajuste_icms, dta_vigencia, "
               "des_ajuste_icms, flg_icms_st, cnpj_licenca) VALUES ('%1', 'SP000001', "
               "'2020-01-01', 'Estorno', 'N', '%1'), ('%1', 'SP000002', '2020-01-01', 'Credito', "
               "'N', '%1'), ('%1', 'SP110001', '2020-01-01', 'ST SP', 'S', '%1');"
               "INSERT INTO tab_mov_ajuste_icms (cod_fcontribuinte, cod_festabelecimento, "
               "dta_ajuste, cod_ajuste_icms, des_complemento, vlr_ajuste, idt_processo_ref, "
               "cnpj_licenca) VALUES ('%1', '%1', '2024-03-05', 'SP000001', null, 10, null, "
               "'%1'), ('%1', '%1', '2024-03-06', 'SP000002', 'Com processo', 15, 6201, '%1'), "
               "('%1', '%1', '2024-03-07', 'SP110001', null, 20, null, '%1');"
               "INSERT INTO tab_complemento_ajuste_icms (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fparticipante, cod_fproduto, cod_ftipo_ativ_item, cod_ajuste_icms, "
               "num_docto_fiscal, dta_ajuste, dta_docto_fiscal, cod_fmodelo, num_serie, "
               "vlr_ajuste, cnpj_licenca) VALUES ('%1', '%1', '%2', 'P1', 0, 'SP000001', '77', "
               "'2024-03-05', '2024-03-02', '55', '1', 4, '%1'), ('%1', '%1', '%2', 'P1', 0, "
               "'SP000001', '78', '2024-03-05', '2024-03-03', '55', '1', 6, '%1');"
               "INSERT INTO tab_ficms_obrig_rec (cod_ficms_obrig_rec, des_ficms_obrig_rec) VALUES "
               "('000', 'ICMS a recolher'), ('001', 'ICMS-ST') ON CONFLICT DO NOTHING;"
               "INSERT INTO tab_ficms_recolhimento (cod_fcontribuinte, cod_festabelecimento, "
               "num_icms_recolhimento, flg_ind_oper, cod_fuf, dta_competencia, "
               "cod_ficms_obrig_rec, vlr_icms_recolhimento, dta_vencto, cod_receita, "
               "idt_processo_ref, des_compl_rec, cnpj_licenca) VALUES "
               "('%1', '%1', 1, '0', 'SP', '2024-03-31', '000', 40, '2024-04-10', '046-2', 6202, "
               "null, '%1'), ('%1', '%1', 2, '1', 'SP', '2024-03-31', '001', 0.01, '2024-04-09', "
               "'063-2', null, null, '%1'), ('%1', '%4', 3, '1', 'RJ', '2024-03-31', '001', 9, "
               "'2024-04-09', '063-2', null, null, '%1');"
               "INSERT INTO tab_ajuste_ipi (cod_fcontribuinte, cod_ajuste_ipi, dta_vigencia, "
               "flg_tipo_ajuste, cnpj_licenca) VALUES ('%1', '001', '2020-01-01', '0', '%1');"
               "INSERT INTO tab_mov_ajuste_ipi (cod_fcontribuinte, cod_festabelecimento, "
               "dta_ajuste, cod_ajuste_ipi, des_complemento, vlr_ajuste, idt_processo_ref, "
               "cnpj_licenca) VALUES ('%1', '%1', '2024-03-10', '001', 'Ajuste IPI', 3, null, "
               "'%1');"
               "INSERT INTO tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
               "chv_escrita, flg_emitente, cod_fmodelo, cod_fsituacao, num_docto_fiscal, "
               "dta_docto_fiscal, dta_ent_sai_exec_serv, vlr_docto_fiscal, "
               "flg_docto_extemporaneo, cnpj_licenca) VALUES "
               "('%1', '%1', 1, '3', '%2', 'LEDRAVON01', 202403, '0', '55', '00', 1, "
               "'2024-03-10', '2024-03-10', 310, 'N', '%1'),"
               "('%1', '%1', 4, '2', '%2', 'LEDRAVON01', 202403, '1', '55', '00', 4, "
               "'2024-03-13', null, 80, 'N', '%1');"
               "INSERT INTO tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
               "chv_escrita, cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, "
               "cod_fcfop, vlr_item, cod_fcst_ipi, vlr_base_calc_ipi, vlr_ipi, cnpj_licenca) "
               "VALUES ('%1', '%1', 1, '3', '%2', 'LEDRAVON01', 202403, 1, 'P1', 0, 5102, 100, "
               "'50', 100, 10, '%1'), ('%1', '%1', 1, '3', '%2', 'LEDRAVON01', 202403, 2, 'P1', "
               "0, 5102, 200, null, 0, 0, '%1'), ('%1', '%1', 4, '2', '%2', 'LEDRAVON01', 202403, "
               "1, 'P1', 0, 1102, 80, '00', 80, 8, '%1');")
        .arg(contrib, part, comercio, semST, semAtiv);
}

using CadastroMercadoriasTeste::Atacado;

// The head of an insert of goods documents and of their items, the columns the rows that follow
// (VALUES or SELECT) give in this order.
inline const QString kInsereMercadoria = QStringLiteral(
    "INSERT INTO tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, cod_fdocto_fiscal, "
    "flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, flg_emitente, cod_fmodelo, "
    "cod_fsituacao, num_docto_fiscal, dta_docto_fiscal, dta_ent_sai_exec_serv, flg_pagto, "
    "flg_frete, vlr_docto_fiscal, flg_docto_extemporaneo, cnpj_licenca) ");
inline const QString kInsereItemMercadoria = QStringLiteral(
    "INSERT INTO tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
    "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
    "cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, und_item, qtd_item, "
    "cod_fcst_icms, cod_fcfop, alq_icms, vlr_item, cnpj_licenca) ");

// Atacado(contrib, nome, part) with its goods documents and their items: the rows (VALUES or
// SELECT) of `documentos`, %1 the taxpayer and %2 the customer, and of `itens`, %1 the taxpayer.
inline QString Mercadorias(const QString& contrib, const QString& nome, const QString& part,
                           const QString& documentos, const QString& itens) {
    return Atacado(contrib, nome, part) + kInsereMercadoria + documentos.arg(contrib, part) +
           kInsereItemMercadoria + itens.arg(contrib);
}

// One other document of taxpayer `contrib` issued by participant `part`, with its items (product
// S01), each "CST ICMS, CFOP, rate, value, ICMS,
// CST PIS, PIS rate, PIS, freight nature"; kept under the source system `sistema`.
inline QString DocumentoOutro(const QString& contrib, const QString& estab, const QString& part,
                              int numero, const QString& tipo, const QString& modelo,
                              const QString& emissao, const QString& entrada,
                              const QStringList& itens,
                              const QString& sistema = QStringLiteral("LEDRAVON01")) {
    QString sql = QStringLiteral(
                      "INSERT INTO tab_fdocto_ex (cod_fcontribuinte, cod_festabelecimento, "
                      "cod_fdocto_ex, flg_docto_ex, cod_fparticipante, cod_fsistema, "
                      "chv_escrita, flg_ind_oper, flg_emitente, cod_fmodelo, cod_fsituacao, "
                      "num_docto_ex, dta_docto_ex, dta_ent_sai_aquis_serv, vlr_docto_ex, "
                      "cod_informacao_fiscal, cnpj_licenca) VALUES ('%1', '%2', %3, '%4', '%5', "
                      "'%9', 202403, '0', '1', '%6', '00', %3, '%7', '%8', 100, 0, '%1');")
                      .arg(contrib, estab)
                      .arg(numero)
                      .arg(tipo, part, modelo, emissao, entrada)
                      .arg(sistema);
    int n = 0;
    for (const QString& item : itens)
        sql += QStringLiteral(
                   "INSERT INTO tab_fdocto_ex_item (cod_fcontribuinte, cod_festabelecimento, "
                   "cod_fdocto_ex, flg_docto_ex, cod_fparticipante, cod_fsistema, chv_escrita, "
                   "cod_fdocto_ex_item, cod_fproduto, cod_ftipo_ativ_item, cod_fcst_icms, "
                   "cod_fcfop, alq_icms, vlr_item, vlr_icms, cod_fcst_pis, alq_pis, vlr_pis, "
                   "cod_fcst_cofins, alq_cofins, vlr_cofins, flg_nat_frete, cnpj_licenca) VALUES "
                   "('%1', '%2', %3, '%4', '%5', '%8', 202403, %6, 'S01', 9, %7, '%1');")
                   .arg(contrib, estab)
                   .arg(numero)
                   .arg(tipo, part)
                   .arg(++n)
                   .arg(item)
                   .arg(sistema);
    return sql;
}

// The access key of CF-e number 1 of taxpayer `contrib` (SP, March 2024, SAT 123456789).
inline QString ChaveCfe(const QString& contrib) {
    const QString corpo =
        QStringLiteral("352403") + contrib + QStringLiteral("59123456789000001000001");
    return corpo + TDocumentosFiscais::Modulo11(corpo);
}

// For taxpayer `contrib` (the service company of Servicos): printer 1 sold on 05/03/2024 (a taxed
// coupon at 18 % and an untaxed one); printer 7 has a reduction without sales; a SAT unit issued
// one CF-e with its key. Two energy bills: one of a third party, one issued by the taxpayer.
inline QString Ecf(const QString& contrib) {
    return QStringLiteral(
               "INSERT INTO tab_fecf (cod_fcontribuinte, cod_festabelecimento, cod_fecf, "
               "dta_registro, cod_fmodelo, modelo_ecf, num_fab_ecf, flg_ativo, cnpj_licenca) "
               "VALUES ('%1', '%1', 1, '2024-01-01', '2D', 'IMPR-X', 'FAB0001', 'S', '%1'), "
               "('%1', '%1', 7, '2024-01-01', '2D', 'IMPR-Y', 'FAB0007', 'S', '%1');"
               "INSERT INTO tab_freducaoz_old (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
               "dta_reducaoz, num_cro, num_crz, num_coo_fin, vlr_gt_fin, vlr_bruto, "
               "cnpj_licenca) VALUES ('%1', '%1', 1, '2024-03-05', 3, 40, 300, 1000, 40, '%1'), "
               "('%1', '%1', 7, '2024-03-05', 1, 2, 10, 5, 0, '%1');"
               "INSERT INTO tab_fmovto_ecf (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
               "dta_movto_ecf, num_fmovto_ecf, nr_seq_oper, cod_fproduto, cod_ftipo_ativ_item, "
               "und_mvto_ecf, qtd_item, vlr_item, vlr_cancelado, flg_ind_trib, num_tot_ecf, "
               "alq_icms, cod_fcst_icms, cod_fcfop, cod_fcst_pis, vlr_bc_pis, alq_pis, vlr_pis, "
               "cod_fcst_cofins, vlr_bc_cofins, alq_cofins, vlr_cofins, cnpj_licenca) VALUES "
               "('%1', '%1', 1, '2024-03-05', 1, '100', 'M01', 0, 'UN', 1, 10, 0, 'T', 1, 18, "
               "'000', 5102, 1, 10, 1.65, 0.17, 1, 10, 7.6, 0.76, '%1'),"
               "('%1', '%1', 1, '2024-03-05', 2, '200', 'M01', 0, 'UN', 3, 30, 0, 'F', 1, 0, "
               "'060', 5405, 1, 30, 1.65, 0.50, 1, 30, 7.6, 2.28, '%1');"
               // A SAT unit with one coupon on the same day.
               "INSERT INTO tab_fecf (cod_fcontribuinte, cod_festabelecimento, cod_fecf, "
               "dta_registro, cod_fmodelo, num_fab_ecf, flg_ativo, cnpj_licenca) VALUES ('%1', "
               "'%1', 9, '2024-01-01', '59', 'SAT123456789XYZ', 'S', '%1');"
               "INSERT INTO tab_fmovto_ecf (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
               "dta_movto_ecf, num_fmovto_ecf, cod_fproduto, cod_ftipo_ativ_item, und_mvto_ecf, "
               "qtd_item, cod_fcfop, nr_seq_oper, cod_fcst_icms, alq_icms, vlr_item, vlr_icms, "
               "vlr_bc_icms, flg_cupom_cancelado, cod_fcst_pis, vlr_bc_pis, qtd_base_calc_pis, "
               "cod_fcst_cofins, chv_cfe, cnpj_licenca) VALUES ('%1', '%1', 9, '2024-03-05', 9, "
               "'M01', 0, 'UN', 1, 5102, '1', '000', 18, 10, 1.80, 10, 'N', 1, 10, 0, 1, '%2', "
               "'%1');"
               "INSERT INTO tab_mr_cab (cod_fcontribuinte, cod_festabelecimento, num_id, "
               "num_ecf, dta_movimento, num_cupom_ini, num_cupom_fim, cnpj_licenca) VALUES "
               "('%1', '%1', 1, 9, '2024-03-05', '1', '1', '%1');")
               .arg(contrib, ChaveCfe(contrib)) +
           EscritaEfdTeste::DocumentoOutro(
               contrib, contrib, QStringLiteral("33333333000191"), 501, QStringLiteral("3"),
               QStringLiteral("06"), QStringLiteral("2024-03-10"), QStringLiteral("2024-03-10"),
               {QStringLiteral("'000', 1252, 18, 100, 18, 50, 1.65, 1.65, 50, 7.6, 7.6, '0'")}) +
           EscritaEfdTeste::DocumentoOutro(
               contrib, contrib, QStringLiteral("33333333000191"), 502, QStringLiteral("3"),
               QStringLiteral("06"), QStringLiteral("2024-03-11"), QStringLiteral("2024-03-11"),
               {QStringLiteral("'000', 1252, 18, 100, 18, 50, 1.65, 1.65, 50, 7.6, 7.6, '0'")}) +
           EscritaEfdTeste::DocumentoOutro(
               contrib, contrib, QStringLiteral("33333333000191"), 503, QStringLiteral("1"),
               QStringLiteral("02"), QStringLiteral("2024-03-12"), QStringLiteral("2024-03-12"),
               {QStringLiteral("'000', 1102, 0, 100, 0, 50, 1.65, 1.65, 50, 7.6, 7.6, '0'")}) +
           QStringLiteral(
               "UPDATE tab_fdocto_ex SET flg_emitente = '0' WHERE cod_fcontribuinte = "
               "'%1' AND cod_fdocto_ex = 502;")
               .arg(contrib);
}

// What every real document of taxpayer `contrib` carries and the shared fixtures leave out: the
// goods value of a document (its items' values), the payment kind (cash), the unit of each
// item (its product's) and its situation codes (ICMS 090; IPI 49 on an entry, 99 on an exit).
inline QString DocumentosCompletos(const QString& contrib) {
    return QStringLiteral(
               "UPDATE tab_fdocto_fiscal d SET vlr_merc_serv = (SELECT sum(i.vlr_item) FROM "
               "tab_fdocto_fiscal_item i WHERE i.cod_fcontribuinte = d.cod_fcontribuinte AND "
               "i.cod_festabelecimento = d.cod_festabelecimento AND i.cod_fdocto_fiscal = "
               "d.cod_fdocto_fiscal AND i.flg_docto_fiscal = d.flg_docto_fiscal AND "
               "i.cod_fparticipante = d.cod_fparticipante AND i.cod_fsistema = d.cod_fsistema AND "
               "i.chv_escrita = d.chv_escrita) WHERE d.cod_fcontribuinte = '%1' AND "
               "d.vlr_merc_serv IS NULL;"
               "UPDATE tab_fdocto_fiscal SET flg_pagto = '0' WHERE cod_fcontribuinte = '%1' AND "
               "coalesce(flg_pagto, '') = '';"
               "UPDATE tab_fdocto_fiscal_item i SET und_item = p.und_produto FROM tab_fproduto p "
               "WHERE i.cod_fcontribuinte = '%1' AND coalesce(i.und_item, '') = '' AND "
               "p.cod_fcontribuinte = i.cod_fcontribuinte AND p.cod_fproduto = i.cod_fproduto AND "
               "p.cod_ftipo_ativ_item = i.cod_ftipo_ativ_item;"
               "UPDATE tab_fdocto_fiscal_item SET cod_fcst_icms = '090' WHERE cod_fcontribuinte "
               "= '%1' AND cod_fcst_icms IS NULL AND cod_fcsosn IS NULL;"
               "UPDATE tab_fdocto_fiscal_item SET cod_fcst_ipi = CASE WHEN flg_docto_fiscal IN "
               "('0', '2') THEN '49' ELSE '99' END WHERE cod_fcontribuinte = '%1' AND "
               "cod_fcst_ipi IS NULL;")
        .arg(contrib);
}

// What every CT-e of taxpayer `contrib` carries, as the program stores one, and the shared
// fixtures leave out: an acquisition from a third party (model 57) whose value is its items'
// (100 without items), all of it the service, the sender paying the freight from Campinas to
// São Paulo, and the ICMS base of each item (its value where it bears ICMS).
inline QString TransportesCompletos(const QString& contrib) {
    return QStringLiteral(
               "UPDATE tab_fdocto_ex_item SET vlr_base_calc_icms = (CASE WHEN vlr_icms > 0 THEN "
               "vlr_item ELSE 0 END) WHERE cod_fcontribuinte = '%1' AND flg_docto_ex = '6' AND "
               "vlr_base_calc_icms IS NULL;"
               "UPDATE tab_fdocto_ex d SET flg_ind_oper = coalesce(d.flg_ind_oper, '0'), "
               "flg_emitente = coalesce(d.flg_emitente, '1'), cod_fmodelo = "
               "coalesce(d.cod_fmodelo, '57'), vlr_docto_ex = coalesce(d.vlr_docto_ex, (SELECT "
               "sum(i.vlr_item) FROM tab_fdocto_ex_item i WHERE i.cod_fcontribuinte = "
               "d.cod_fcontribuinte AND i.cod_festabelecimento = d.cod_festabelecimento AND "
               "i.cod_fdocto_ex = d.cod_fdocto_ex AND i.flg_docto_ex = d.flg_docto_ex AND "
               "i.cod_fparticipante = d.cod_fparticipante), 100), flg_ind_fret = "
               "coalesce(d.flg_ind_fret, '0'), cod_fmunicipio_orig = "
               "coalesce(d.cod_fmunicipio_orig, 3509502), cod_fmunicipio_dest = "
               "coalesce(d.cod_fmunicipio_dest, 3550308) WHERE d.cod_fcontribuinte = '%1' AND "
               "d.flg_docto_ex = '6';"
               "UPDATE tab_fdocto_ex SET vlr_servico = vlr_docto_ex WHERE cod_fcontribuinte = "
               "'%1' AND flg_docto_ex = '6' AND vlr_servico IS NULL;")
        .arg(contrib);
}

// What the official layout requires and the shared fixtures leave out, for a taxpayer already
// inserted (DocumentosCompletos and TransportesCompletos included): the main establishment's
// identification and address (where missing), the freight indicator, the accountant's e-mail, the
// participants' address, a ten-character document adjustment code, the series and credit nature of
// the utility bills, a numeric SAT serial, the establishment's CEP, the participants' country and
// the numbers of the other documents (written empty when missing, as the program has no value
// for them), and the industrial classification of the industrial establishments (0002).
inline QString LeiauteOficial(const QString& contrib) {
    return QStringLiteral(
               "UPDATE tab_fcontribuinte SET cod_fuf = coalesce(cod_fuf, 'SP'), cod_fmunicipio = "
               "coalesce(cod_fmunicipio, 3550308) WHERE cod_fcontribuinte = '%1';"
               "UPDATE tab_festabelecimento SET nom_estabelecimento = "
               "coalesce(nullif(nom_estabelecimento, ''), 'Matriz'), cod_fuf = "
               "coalesce(nullif(cod_fuf, ''), 'SP'), num_ie_estabelecimento = "
               "coalesce(nullif(num_ie_estabelecimento, ''), '111111111111'), cod_fmunicipio = "
               "coalesce(cod_fmunicipio, 3550308), flg_perfil = coalesce(nullif(flg_perfil, ''), "
               "'A'), flg_ind_atividade = coalesce(nullif(flg_ind_atividade, ''), '1'), "
               "nom_fantasia = coalesce(nullif(nom_fantasia, ''), 'Matriz'), "
               "end_logr_estabelecimento = coalesce(nullif(end_logr_estabelecimento, ''), 'Rua "
               "A'), "
               "end_bairro_estabelecimento = coalesce(nullif(end_bairro_estabelecimento, ''), "
               "'Centro'), end_cep = coalesce(nullif(end_cep, ''), '01310100') WHERE "
               "cod_fcontribuinte = '%1' AND cod_festabelecimento = '%1';"
               "UPDATE tab_festabelecimento SET cod_clas_estab_ind = '00' WHERE "
               "cod_fcontribuinte = '%1' AND flg_ind_atividade = '0' AND "
               "cod_clas_estab_ind IS NULL;"
               "UPDATE tab_fparticipante SET cod_fpais = 1058 WHERE cod_fcontribuinte = '%1' AND "
               "cod_fpais IS NULL;"
               "UPDATE tab_fdocto_ex SET num_docto_ex = cod_fdocto_ex WHERE cod_fcontribuinte = "
               "'%1' AND num_docto_ex IS NULL;"
               "UPDATE tab_fdocto_fiscal SET flg_frete = '9' WHERE cod_fcontribuinte = '%1' AND "
               "coalesce(flg_frete, '') = '';"
               "UPDATE tab_fcontabilista SET des_email_contabilista = 'contador@exemplo.com' "
               "WHERE cod_fcontribuinte = '%1' AND coalesce(des_email_contabilista, '') = '';"
               "UPDATE tab_fparticipante SET end_logr_participante = 'Rua C' WHERE "
               "cod_fcontribuinte = '%1' AND coalesce(end_logr_participante, '') = '';"
               "INSERT INTO tab_ajuste_icms (cod_fcontribuinte, cod_ajuste_icms, dta_vigencia, "
               "des_ajuste_icms, flg_icms_st, cnpj_licenca) VALUES ('%1', 'SP10090001', "
               "'2019-01-01', 'Documento', 'N', '%1');"
               "UPDATE tab_fdocto_fiscal_aj_icms SET cod_ajuste_icms = 'SP10090001' WHERE "
               "cod_fcontribuinte = '%1';"
               "UPDATE tab_fdocto_ex SET num_serie = '1' WHERE cod_fcontribuinte = '%1' AND "
               "coalesce(num_serie, '') = '';"
               "UPDATE tab_fdocto_ex_item SET cod_fnat_bc_cred = '13' WHERE cod_fcontribuinte = "
               "'%1' AND coalesce(cod_fnat_bc_cred::text, '') = '';"
               "UPDATE tab_fecf SET num_fab_ecf = '123456789' WHERE cod_fcontribuinte = '%1' AND "
               "num_fab_ecf !~ '^[0-9]+$';")
               .arg(contrib) +
           DocumentosCompletos(contrib) + TransportesCompletos(contrib);
}

}  // namespace EscritaEfdTeste
