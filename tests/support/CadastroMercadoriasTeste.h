#pragma once

// The registers a test of goods documents starts with, shared by the record-builder and the
// writer suites.

#include <QString>

namespace CadastroMercadoriasTeste {

// Taxpayer `contrib` named `nome` with its head office (bookkeeping indicator `indEscri`), the
// customer `part`, unit UN and product P1 (goods).
inline QString Atacado(const QString& contrib, const QString& nome, const QString& part,
                       const QString& indEscri = QStringLiteral("1")) {
    return QStringLiteral(
               "INSERT INTO tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, cnpj_licenca) "
               "VALUES ('%1', '%2', '%1');"
               "INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
               "flg_ind_escri, cnpj_licenca) VALUES ('%1', '%1', '%4', '%1');"
               "INSERT INTO tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
               "nom_participante, cnpj_licenca) VALUES ('%1', '%3', 'Cliente', '%1');"
               "INSERT INTO tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, "
               "cnpj_licenca) VALUES ('%1', 'UN', 'Unidade', '%1');"
               "INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, "
               "und_produto, cod_ftipo_ativ_item, cnpj_licenca) VALUES ('%1', 'P1', 'Produto', "
               "'UN', 0, '%1');")
        .arg(contrib, nome, part, indEscri);
}

}  // namespace CadastroMercadoriasTeste
