#!/usr/bin/python3
# Writes khb.xls, the customer import template delivered into the program
# folder: the worksheet "sheet1" with the column titles only.
# Needs Debian's python3-xlwt; run from anywhere, writes beside this script.
import os

import xlwt

TITLES = ["公司名称", "电话区号", "电话", "地址", "省/市", "市/县", "联系人",
          "传真", "手机", "邮编", "电子邮件", "备注", "国家"]


def main():
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("sheet1")
    bold = xlwt.easyxf("font: bold on")
    for col, title in enumerate(TITLES):
        sheet.write(0, col, title, bold)
        sheet.col(col).width = 256 * 14
    book.save(os.path.join(os.path.dirname(os.path.abspath(__file__)), "khb.xls"))


if __name__ == "__main__":
    main()
