#pragma once

// The ERP's objects the adjusted-inventory generator reads and calls, in a schema of the test's
// own: the store table, the products, the valued inventory and its procedure. The procedure
// values each stock row of a store (estoque_base) in proportion to its cost so that the rows add
// up to the target, cutting each value at the cent; so costs 1, 1 and 4 valued at 1000.00 give
// 166.66, 166.66 and 666.66 (999.98), costs 1, 1 and 2 give exactly 1000.00.

#include <QString>

#include "BancoEsquemaTeste.h"
#include "TesteBanco.h"
#include "U_ConexaoServidor.h"

namespace ErpTeste {

inline const QString kEsquema = QStringLiteral("erp_teste");
inline const qint64 kAssociacao = 7;
inline const qint64 kLoja = 12;

inline QString SQLObjetos() {
    return QStringLiteral(
        "CREATE SCHEMA IF NOT EXISTS erp_teste;"
        "CREATE TABLE IF NOT EXISTS erp_teste.rclojas (lj_codig numeric(6), lj_associacao "
        "numeric(6), lj_tipo varchar(1), lj_cgc varchar(14));"
        "CREATE TABLE IF NOT EXISTS erp_teste.produt (lj_associacao numeric(6), pr_codint "
        "numeric(12), uni_venda varchar(6), pr_qtde_caixa numeric(15,6));"
        "CREATE TABLE IF NOT EXISTS erp_teste.estoque_base (lj_codig numeric(6), lj_associacao "
        "numeric(6), pr_codint numeric(12), qtde numeric(15,6), custo numeric(15,6));"
        "CREATE TABLE IF NOT EXISTS erp_teste.estoque_inventario (lj_codig numeric(6), "
        "lj_associacao numeric(6), pr_codint numeric(12), data date, qtde numeric(15,6), "
        "valor numeric(17,6), usua_inc varchar(10));"
        "CREATE OR REPLACE PROCEDURE erp_teste.estoq_inventario(p_associacao numeric, p_loja "
        "numeric, p_data varchar, p_usuario varchar, p_valor numeric) LANGUAGE plpgsql AS $$ "
        "DECLARE v_total numeric; BEGIN "
        "DELETE FROM erp_teste.estoque_inventario WHERE lj_associacao = p_associacao AND "
        "lj_codig = p_loja AND usua_inc = p_usuario; "
        "SELECT sum(custo) INTO v_total FROM erp_teste.estoque_base WHERE lj_associacao = "
        "p_associacao AND lj_codig = p_loja; "
        "INSERT INTO erp_teste.estoque_inventario (lj_codig, lj_associacao, pr_codint, data, "
        "qtde, valor, usua_inc) SELECT lj_codig, lj_associacao, pr_codint, "
        "to_date(p_data, 'DD/MM/YYYY'), qtde, trunc(custo * p_valor / v_total, 2), p_usuario "
        "FROM erp_teste.estoque_base WHERE lj_associacao = p_associacao AND lj_codig = p_loja; "
        "END $$");
}

// Creates the objects (once) and empties their rows; the establishment `loja` becomes store 12
// of association 7, and another establishment a warehouse ('D'), not a store.
inline void Preparar(TConexaoServidor& c, const QString& loja, const QString& deposito) {
    TesteBanco::Executar(SQLObjetos());
    BancoEsquemaTeste::Executar(
        c, QStringLiteral("DELETE FROM erp_teste.rclojas; DELETE FROM erp_teste.produt;"
                          "DELETE FROM erp_teste.estoque_base;"
                          "DELETE FROM erp_teste.estoque_inventario;"
                          "INSERT INTO erp_teste.rclojas VALUES (12, 7, 'L', '%1'), "
                          "(13, 7, 'D', '%2')")
               .arg(loja, deposito));
}

// One product of the ERP (its code is the program's product code) and its stock at store 12.
inline void Estoque(TConexaoServidor& c, int produto, const QString& unidade, double quantidade,
                    double custo) {
    BancoEsquemaTeste::Executar(
        c, QStringLiteral("INSERT INTO erp_teste.produt VALUES (7, %1, '%2', 1);"
                          "INSERT INTO erp_teste.estoque_base VALUES (12, 7, %1, %3, %4)")
               .arg(produto)
               .arg(unidade)
               .arg(quantidade, 0, 'f', 6)
               .arg(custo, 0, 'f', 6));
}

}  // namespace ErpTeste
